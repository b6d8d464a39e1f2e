/*
 * Builds one table of named scenes on first use and looks scenes up in it. An entry carries
 * functions rather than a built scene, so its objects appear when its Fill is called. The
 * collision entries share one builder and differ in name and description.
 */
#include "tools/DevelopmentScenes.h"

#include "engine/render/DevelopmentScenes.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Gallery.h"
#include "physics/tools/CollisionDebuggers.h"
#include "tools/CarLookScenes.h"
#include "tools/CollisionLineSink.h"
#include "tools/ReviewScenes.h"
#include "tools/TrackViewScene.h"
#include "track/tools/TrackSceneRunner.h"

namespace Tandor::Tools {

namespace {

/// The collision tools' scenes draw their findings as debug lines, seen from a fixed camera.
DevelopmentScene CollisionScene(const std::string& name, std::string description) {
    return {name,
            std::move(description),
            [name](Engine::Scene&) -> Engine::Camera* {
                // The sink's address is handed out, so it must outlive this call. One sink serves
                // all the collision scenes, since they share this lambda.
                static CollisionLineSink sink;
                DebugDraw::SetSink(&sink);
                BuildCollisionDebugScene(name);
                Engine::SceneObject& eye = Engine::SceneObject::Create("Camera");
                eye.AddComponent<TrackCollisionDebugger>();
                eye.GetTransform().SetPosition({4, 4, -6});
                // From (4, 4, -6) along (-4, -3.5, 6) the view passes through (0, 0.5, 0), just
                // above the origin.
                eye.GetTransform().SetRotation(
                    Engine::Quaternion::LookRotation(Engine::Vector3(-4, -3.5f, 6)));
                return &eye.AddComponent<Engine::Camera>();
            },
            {}};
}

} // namespace

const std::vector<DevelopmentScene>& DevelopmentScenes() {
    // The lambda runs once; later calls return the same vector, which nothing changes afterwards,
    // so pointers into it stay valid.
    static const std::vector<DevelopmentScene> scenes = [] {
        std::vector<DevelopmentScene> all = {
            {"Lighting",
             "ground, boxes and a car-sized shape under the sun, sky, haze and particles",
             [](Engine::Scene& scene) { return &Engine::FillLightingScene(scene); },
             {}},
            {"Gallery", "every UI control in the game's look",
             [](Engine::Scene& scene) -> Engine::Camera* {
                 Engine::BuildGallery(scene);
                 return nullptr;
             },
             Engine::RenderGalleryScreenshot},
            CollisionScene("collision-hulls", "two car hulls and the contacts between them"),
            CollisionScene("collision-quad-wall", "a wall split into hulls, and a car against it"),
            CollisionScene("collision-mesh", "a car over a triangle mesh, with the mesh hierarchy it visits"),
            CollisionScene("collision-box-triangle", "a box against a triangle, face and edge contacts"),
            {"Track",
             "a built track from the driver's seat (TANDOR_TRACK names the layout, TANDOR_TRACK_AT the "
             "place)",
             FillTrackScene,
             {}},
        };
        // Car look scenes follow the entries above and review scenes come last, which fixes the
        // listing order.
        for (DevelopmentScene& scene : CarLookScenes())
            all.push_back(std::move(scene));
        for (DevelopmentScene& scene : ReviewScenes())
            all.push_back(std::move(scene));
        return all;
    }();
    return scenes;
}

const DevelopmentScene* FindDevelopmentScene(const std::string& name) {
    // Names must match exactly, case included. The first match wins, so a later scene with a
    // duplicate name could not be reached from here.
    for (const DevelopmentScene& scene : DevelopmentScenes())
        if (scene.Name == name) return &scene;
    return nullptr;
}

} // namespace Tandor::Tools
