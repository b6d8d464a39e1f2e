/*
 * Checks that a performance tier hides groups and switches off shadows by the layer of each
 * object, and that a later tier can undo both. Tiers act only on what OnRaceLoaded has gathered,
 * so the test applies the same tier before and after that call.
 */
#include "track/SceneTiering.h"

#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using Tandor::PerformanceTier;

TEST(SceneTiering, TiersSwitchGroupsAndShadowsByLayerAndAreHarmlessBeforeTheRaceLoads) {
    Engine::SceneObject& root = Engine::SceneObject::Create("root");
    auto& tiering = root.AddComponent<Tandor::SceneTiering>();
    Engine::SceneObject& props = Engine::SceneObject::Create("props", &root);
    props.Layer = 9;
    props.AddComponent<Tandor::TieringGroup>();
    Engine::SceneObject& wall = Engine::SceneObject::Create("wall", &root);
    wall.Layer = 8;
    wall.AddComponent<Engine::MeshFilter>();
    auto& renderer = wall.AddComponent<Engine::MeshRenderer>();

    PerformanceTier low;
    // Groups and shadows are culled by separate layer tables, so the props vanish while the wall
    // stays and loses only its shadow.
    low.CulledLayers[9] = true;
    low.CulledShadowLayers[8] = true;
    tiering.ApplyTiering(low); // before the race has loaded: nothing gathered, nothing changes
    EXPECT_TRUE(props.ActiveSelf());
    EXPECT_EQ(renderer.ShadowCastingMode, Engine::MeshRenderer::ShadowCastingModes::On);

    tiering.OnRaceLoaded();
    tiering.ApplyTiering(low);
    EXPECT_FALSE(props.ActiveSelf());
    EXPECT_EQ(renderer.ShadowCastingMode, Engine::MeshRenderer::ShadowCastingModes::Off);
    // A default tier culls nothing.
    tiering.ApplyTiering(PerformanceTier{});
    EXPECT_TRUE(props.ActiveSelf()) << "groups gathered at load come back with a kinder tier";
    EXPECT_EQ(renderer.ShadowCastingMode, Engine::MeshRenderer::ShadowCastingModes::On);
    // The props and the wall are children of the root and go with it.
    Engine::Object::DestroyImmediate(&root);
}
