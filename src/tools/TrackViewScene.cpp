/*
 * Loads one track and poses a camera on it for the view command. The track's name, the place along
 * its length and an optional sideways look come from environment variables, read once while the
 * scene is filled. The track is loaded first, the camera then takes its pose from the navigation
 * spline, and the tunnel light comes last because it depends on where the eye ended up. A null
 * result means the track could not be loaded, with the reason on standard error.
 */
#include "tools/TrackViewScene.h"

#include "tools/CollisionLineSink.h"
#include "tools/ContentPaths.h"
#include "tools/DriveSession.h"

#include "physics/shapes/CollisionShape.h"
#include "physics/tools/DebugDraw.h"
#include "physics/tools/TrackDebug.h"
#include "track/tools/TrackEditorDB.h"
#include "track/tools/TrackToolTypes.h"

#include "track/Track.h"
#include "track/TrackLighting.h"
#include "track/TrackLook.h"
#include "track/TunnelLightingVolume.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/render/components/PostEffectVolume.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace Tandor::Tools {

namespace fs = std::filesystem;

namespace {

/// Draws every collision shape of the track each frame, while the tools' settings ask for it.
class TrackCollisionDisplay : public Engine::Component {
public:
    // Shapes are looked up again on each call, so ones added or removed while the view runs are
    // followed.
    void LateUpdate() override {
        if (!TrackDebug::DisplayTrackCollision) return;
        for (CollisionShape* shape : GetSceneObject().GetComponentsInChildren<CollisionShape>(false))
            shape->DrawWithGizmos();
    }
};

} // namespace

Engine::Camera* FillTrackScene(Engine::Scene& scene) {
    const ContentPaths paths = ContentPaths::Find();
    std::string name;
    if (const char* chosen = std::getenv("TANDOR_TRACK")) name = chosen;
    // An unset and an empty TANDOR_TRACK both end up here.
    if (name.empty()) {
        std::vector<fs::path> layouts;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(paths.Source / "tracks" / "layouts", ec))
            layouts.push_back(e.path());
        // Directory order is unspecified; sorting makes the default the same track on every run.
        std::sort(layouts.begin(), layouts.end());
        if (!layouts.empty()) name = layouts.front().stem().string();
    }
    Engine::SceneObject* root = nullptr;
    try {
        std::string trackName;
        root = DriveSession::LoadTrackScene(name, trackName);
    } catch (const std::exception& e) {
        std::cerr << "view: " << e.what() << "\n";
        return nullptr;
    }
    if (root == nullptr) {
        std::cerr << "view: track " << name << " does not build\n";
        return nullptr;
    }
    (void)scene;
    // The tools' display settings: with `DisplayTrackCollision` the view shows what the car hits.
    RegisterTrackToolTypes();
    TrackDebugSettings::Load();
    if (TrackDebug::DisplayTrackCollision) {
        // Static because the draw code is handed its address and goes on using it after this
        // function returns.
        static CollisionLineSink sink;
        DebugDraw::SetSink(&sink);
        root->AddComponent<TrackCollisionDisplay>();
    }
    Track* track = root->GetComponentInChildren<Track>(true);
    double at = 0.02;
    // Text that is not a number reads as 0, the start of the spline; 1.7 is held to 1.
    if (const char* where = std::getenv("TANDOR_TRACK_AT")) at = std::clamp(std::atof(where), 0.0, 1.0);
    Engine::SceneObject& eye = Engine::SceneObject::Create("DriverCamera");
    auto& camera = eye.AddComponent<Engine::Camera>();
    camera.FieldOfView = 62;
    camera.FarClipPlane = 4000;
    // Without a spline the camera is still returned, left where it was created.
    if (track && track->NavigationSpline) {
        const Engine::SplineSample s = track->NavigationSpline->Spline.Evaluate(at);
        // Offsets follow the road's own normal and direction, so on a banked or sloping stretch
        // the eye stays above the surface.
        eye.GetTransform().SetPosition(s.Position + s.Normal * 1.25f - s.Direction * 2.0f);
        const Engine::SplineSample ahead =
            track->NavigationSpline->Spline.Evaluate(track->NavigationSpline->Spline.Travel(at, 30));
        eye.GetTransform().LookAt(ahead.Position + ahead.Normal * 1.0f, s.Normal);
        if (const char* side = std::getenv("TANDOR_TRACK_SIDE")) {
            // A look from beside the road, to see what holds it up and what stands around it.
            const float offset = static_cast<float>(std::atof(side));
            // The rise is along the world's vertical: 20 puts the eye 20 to the right and 6 up,
            // −20 puts it 20 to the left and 6 down.
            eye.GetTransform().SetPosition(s.Position + s.Right * offset +
                                           Engine::Vector3(0, offset * 0.3f, 0));
            eye.GetTransform().LookAt(s.Position, Engine::Vector3::Up());
        }
    }
    // Light the tunnels as a race would, and give the view the tunnel's post effects as far as
    // the eye stands inside one.
    if (auto* lighting = root->GetComponentInChildren<TrackLighting>(true)) {
        lighting->OnRaceLoaded({});
        if (Engine::SceneObject* tunnelPost = root->Find("Tunnel Volume"))
            if (auto* volume = tunnelPost->GetComponent<Engine::PostEffectVolume>())
                volume->Weight = TunnelLightingVolume::TunnelWeight(*root, eye.GetTransform().Position());
    }
    return &camera;
}

} // namespace Tandor::Tools
