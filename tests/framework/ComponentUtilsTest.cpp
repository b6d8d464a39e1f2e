/*
 * Tests the scene-tree helpers of two ComponentUtils classes on one small hierarchy that is
 * rebuilt for each test. The tree has a repeated name, names that share a prefix and an inactive
 * branch, so exact, partial, prefix and depth-limited searches give different answers. Other tests
 * cover paths, adding components, live traversal, bounds and layers.
 */
#include "engine/scene/SceneFixture.h"

#include "engine/scene/RenderBoundsSource.h"
#include "framework/ComponentUtils.h"
#include "framework/tandor/ComponentUtils.h"

using namespace Engine;
using Engine::Testing::Near;

namespace {
// The expected orders and depths in the tests depend on the shape below and on the order of
// creation, so a new or moved node changes several expected lists.
class ComponentUtilsTest : public Engine::Testing::SceneFixture {
protected:
    //  Track
    //  ├── Wall_A
    //  │   └── Wall_A_Post
    //  ├── Gate (inactive)
    //  │   └── Wall_B
    //  └── Track
    void SetUp() override {
        SceneFixture::SetUp();
        root = &SceneObject::Create("Track");
        wallA = &SceneObject::Create("Wall_A", root);
        post = &SceneObject::Create("Wall_A_Post", wallA);
        gate = &SceneObject::Create("Gate", root);
        wallB = &SceneObject::Create("Wall_B", gate);
        innerTrack = &SceneObject::Create("Track", root);
        // Switched off after Wall_B is in place, so Wall_B sits under an inactive parent and the
        // searches must still reach it.
        gate->SetActive(false);
    }
    // Turns results into names so that a failed comparison prints something readable; the two
    // objects called Track can't be told apart this way.
    static std::vector<std::string> Names(const std::vector<SceneObject*>& objects) {
        std::vector<std::string> names;
        for (auto* o : objects)
            names.push_back(o->Name);
        return names;
    }
    SceneObject *root, *wallA, *post, *gate, *wallB, *innerTrack;
};

// Reports whatever box a test stores in Drawn, regardless of the object's transform, so drawn
// bounds can be set apart from positions.
struct Box : Component, RenderBoundsSource {
    Bounds Drawn;
    Bounds WorldRenderBounds() const override { return Drawn; }
};
struct Flag : Component {};
} // namespace

TEST_F(ComponentUtilsTest, PathsFromTheRoot) {
    EXPECT_EQ(Vantle::ComponentUtils::GetPath(root->GetTransform()), "/Track");
    EXPECT_EQ(Vantle::ComponentUtils::GetPath(post->GetTransform()), "/Track/Wall_A/Wall_A_Post");
    // The relative form leaves out the root and the leading slash, so the root itself gives an
    // empty path, while GetPath gives "/Track".
    EXPECT_EQ(Tandor::ComponentUtils::GetPathRelativeToRoot(root->GetTransform()), "");
    EXPECT_EQ(Tandor::ComponentUtils::GetPathRelativeToRoot(wallA->GetTransform()), "Wall_A");
    EXPECT_EQ(Tandor::ComponentUtils::GetPathRelativeToRoot(post->GetTransform()), "Wall_A/Wall_A_Post");
}

TEST_F(ComponentUtilsTest, GetOrAddAddsOnlyOnce) {
    Flag& first = Vantle::ComponentUtils::GetOrAddComponent<Flag>(*root);
    Flag& second = Vantle::ComponentUtils::GetOrAddComponent<Flag>(*root);
    // Comparing addresses shows that the second call returned the existing component, not an equal
    // new one.
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(root->GetComponents<Flag>().size(), 1u);
}

TEST_F(ComponentUtilsTest, SearchesStartWithTheObjectAndGoDepthFirst) {
    using Tandor::ComponentUtils;
    EXPECT_EQ(ComponentUtils::FindFirstInChildren(*root, "Track"), root);
    EXPECT_EQ(ComponentUtils::FindFirstInChildren(*root, "Wall_B"), wallB) << "inactive objects are searched";
    // Without a partial-match flag the whole name must match, and no object is called just "Wall".
    EXPECT_EQ(ComponentUtils::FindFirstInChildren(*root, "Wall"), nullptr);
    // True accepts a partial name. Wall_A_Post comes before Wall_B because a branch is finished
    // before the next sibling starts.
    EXPECT_EQ(Names(ComponentUtils::FindInChildren(*root, "Wall", true)),
              (std::vector<std::string>{"Wall_A", "Wall_A_Post", "Wall_B"}));
    EXPECT_EQ(Names(ComponentUtils::FindInChildren(*root, "Track", false)),
              (std::vector<std::string>{"Track", "Track"}));
    // This overload appends to the caller's vector, so Gate stays in front of the match.
    std::vector<SceneObject*> matching{gate};
    ComponentUtils::FindInChildren(*root, "Wall_B", matching, false);
    EXPECT_EQ(Names(matching), (std::vector<std::string>{"Gate", "Wall_B"}));
    EXPECT_EQ(Names(ComponentUtils::FindInChildrenPrefix(*root, "Wall_A")),
              (std::vector<std::string>{"Wall_A", "Wall_A_Post"}));
    EXPECT_EQ(ComponentUtils::FindFirstInChildrenContains(*root, "_Po"), post);
    EXPECT_EQ(ComponentUtils::FindFirstInParents(*post, "Track"), root);
    EXPECT_EQ(ComponentUtils::FindFirstInParents(*post, "Wall_A_Post"), post);
    // Gate is a sibling of Wall_A, not an ancestor, so the upward search misses it.
    EXPECT_EQ(ComponentUtils::FindFirstInParents(*wallA, "Gate"), nullptr);
}

TEST_F(ComponentUtilsTest, PrefixSearchHonoursTheDepthLimit) {
    using Tandor::ComponentUtils;
    // Depth counts levels below the start: 0 is the root alone, 1 adds its children, and Wall_B is
    // first reached at 2. -1 lifts the limit.
    const std::pair<int, SceneObject*> cases[] = {{0, nullptr}, {1, nullptr}, {2, wallB}, {-1, wallB}};
    for (auto [depth, expected] : cases)
        EXPECT_EQ(ComponentUtils::FindFirstInChildrenPrefix(*root, "Wall_B", depth), expected)
            << "depth " << depth;
    EXPECT_EQ(ComponentUtils::FindFirstInChildrenPrefix(*root, "Tr", 0), root);
    EXPECT_EQ(ComponentUtils::FindFirstInChildrenPrefix(*root, "Wall", 1), wallA);
}

TEST_F(ComponentUtilsTest, VisitAllChildrenWalksTheLiveTree) {
    std::vector<std::string> seen;
    for (Transform* t : Tandor::ComponentUtils::VisitAllChildren(root->GetTransform())) {
        seen.push_back(t->GetSceneObject().Name);
        // Late is added under the inner Track before the walk gets there, so it turns up last. A
        // list of nodes gathered up front would miss it.
        if (t->GetSceneObject().Name == "Wall_A") SceneObject::Create("Late", innerTrack);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Track", "Wall_A", "Wall_A_Post", "Gate", "Wall_B", "Track",
                                              "Late"}));
    seen.clear();
    for (Transform* t : Tandor::ComponentUtils::VisitAllChildren(post->GetTransform()))
        seen.push_back(t->GetSceneObject().Name);
    EXPECT_EQ(seen, (std::vector<std::string>{"Wall_A_Post"}));
}

TEST_F(ComponentUtilsTest, RenderBoundsSpanPositionsAndDrawnBoxes) {
    SceneObject& lone = SceneObject::Create("lone");
    lone.GetTransform().SetPosition({1, 2, 3});
    // With nothing drawn, the result is a box of zero size at the object's position, not at the
    // origin.
    Bounds empty = Tandor::ComponentUtils::GetRenderBounds(lone);
    EXPECT_TRUE(Near(empty.center, {1, 2, 3}));
    EXPECT_TRUE(Near(empty.Size(), Vector3::Zero()));

    wallA->GetTransform().SetLocalPosition({10, 0, 0});
    wallB->GetTransform().SetLocalPosition({0, -4, 0});
    // The drawn box runs from (-1, -1, 4) to (1, 1, 6). Wall_A's position pushes the maximum x to
    // 10, and Wall_B's pulls the minimum y to -4 even though its parent is inactive.
    innerTrack->AddComponent<Box>().Drawn = Bounds({0, 0, 5}, {2, 2, 2});
    Bounds all = Tandor::ComponentUtils::GetRenderBounds(*root);
    EXPECT_TRUE(Near(all.Min(), {-1, -4, 0}));
    EXPECT_TRUE(Near(all.Max(), {10, 1, 6}));
}

TEST_F(ComponentUtilsTest, SetLayerRecursivelyReportsOnlyChanges) {
    bool updated = false;
    // New objects are already on layer 0, so nothing changes and the flag keeps the caller's
    // false.
    Tandor::ComponentUtils::SetLayerRecursively(*wallA, 0, updated);
    EXPECT_FALSE(updated);
    Tandor::ComponentUtils::SetLayerRecursively(*wallA, 5, updated);
    EXPECT_TRUE(updated);
    EXPECT_EQ(post->Layer, 5);
    EXPECT_EQ(root->Layer, 0);
    // Nothing changes here, yet the flag stays true from the previous call. A caller must clear it
    // before a call to learn about that call alone.
    Tandor::ComponentUtils::SetLayerRecursively(*wallA, 5, updated);
    EXPECT_TRUE(updated) << "never set back to false";
}
