#include "tools/PictureBakeStep.h"

#include "tools/DriveSession.h"
#include "tools/PictureIcons.h"
#include "tools/TitlePictures.h"
#include "tools/TrackBakeStep.h"

#include "gamedata/GamedataTypes.h"
#include "gamedata/Globals.h"
#include "gamedata/performance/PerformanceSettings.h"
#include "race/RaceTypes.h"
#include "track/SplineComponent.h"
#include "track/Track.h"
#include "track/TrackLighting.h"

#include "engine/core/Files.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Mathf.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>

namespace Tandor::Tools {

namespace fs = std::filesystem;

namespace {

/// Raised whenever the pictures are drawn or framed differently, so that old ones are remade.
constexpr int kPictureBakeVersion = 2;
/// Where the keys of the last bake are kept, one "<path> <key>" a line.
constexpr const char* kStampName = "pictures.inputs";

struct Size {
    int Width;
    int Height;
};
/// Track pictures fill the track card's picture box and the list's thumbnails (16:9).
constexpr Size kTrackPicture{640, 360};
/// A tier's background fills the slanted panel at the right of its button.
constexpr Size kTierBackground{264, 240};

uint64_t Fnv(std::string_view text, uint64_t hash = 1469598103934665603ull) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::map<std::string, std::string> ReadStamps(const fs::path& file) {
    std::map<std::string, std::string> stamps;
    const std::string text = Engine::Files::ReadText(file).value_or("");
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        if (const size_t space = line.find(' '); space != std::string::npos)
            stamps[line.substr(0, space)] = line.substr(space + 1);
        at = end + 1;
    }
    return stamps;
}

/// The object under `root` (itself included) with this tag.
Engine::SceneObject* FindTagged(Engine::SceneObject& root, std::string_view tag) {
    if (root.CompareTag(tag)) return &root;
    for (size_t i = 0; i < root.ChildCount(); ++i)
        if (Engine::SceneObject* child = root.GetChild(i))
            if (Engine::SceneObject* found = FindTagged(*child, tag)) return found;
    return nullptr;
}

/// A viewpoint above the course, looking down on its middle from the south, far enough for
/// the driving line to fit the picture: each track shows its own shape. Empty when the
/// scene has no driving line.
std::optional<std::pair<Engine::Vector3, Engine::Vector3>> Overview(Engine::SceneObject& root, Size size,
                                                                    float fieldOfView) {
    const Track* track = root.GetComponentInChildren<Track>(true);
    const SplineComponent* line = track ? track->NavigationSpline.TryGet() : nullptr;
    if (!line) return std::nullopt;
    // A long course is shown from its start up to this far: seen whole from so high, the haze
    // would wash it out.
    constexpr float kShownMetres = 700;
    const float length = std::max(line->Spline.Length(), 1.0f);
    const double shown = std::min(1.0, double(kShownMetres / length));
    constexpr int kSamples = 64;
    Engine::Vector3 low = line->EvaluateWorld(0).Position, high = low;
    for (int i = 1; i <= kSamples; ++i) {
        const Engine::Vector3 p = line->EvaluateWorld(shown * i / kSamples).Position;
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const Engine::Vector3 centre = (low + high) * 0.5f;
    constexpr float kPitch = 42 * Engine::Mathf::Deg2Rad;
    const float aspect = float(size.Width) / float(size.Height);
    // The course's half-size as the lens sees it: the wider of its breadth (over the aspect) and
    // its depth, foreshortened by the look down; a little margin round it.
    const float halfWidth = (high.x - low.x) * 0.5f / aspect,
                halfDepth = (high.z - low.z) * 0.5f * std::sin(kPitch);
    const float half = std::max({halfWidth, halfDepth, 20.0f}) * 1.2f;
    const float halfAngle = fieldOfView * 0.5f * Engine::Mathf::Deg2Rad;
    const float distance = half / std::tan(halfAngle);
    const Engine::Vector3 eye =
        centre + Engine::Vector3(0, std::sin(kPitch) * distance, -std::cos(kPitch) * distance);
    return std::pair{eye, centre};
}

/// Renders the baked track scene: a track picture over the whole course, a tier background from
/// the track's preview viewpoint. False, with the reason, when the scene or its viewpoint is
/// missing or the picture cannot be written.
bool RenderTrack(const std::string& sceneName, Size size, float fieldOfView, bool overview,
                 const fs::path& out, std::string& why) {
    Engine::Scene& scene = Engine::SceneManager::CreateScene("Picture " + sceneName);
    Engine::SceneManager::SetActiveScene(scene);
    bool written = false;
    try {
        std::string name;
        Engine::SceneObject* root = DriveSession::LoadTrackScene(sceneName, name);
        Engine::SceneObject* preview = root ? FindTagged(*root, "PreviewCamera") : nullptr;
        if (!root)
            why = "no track scene " + sceneName;
        else if (!preview)
            why = sceneName + " has no preview viewpoint";
        if (preview) {
            if (auto* lighting = root->GetComponentInChildren<TrackLighting>(true))
                lighting->OnRaceLoaded({});
            Engine::SceneObject& eye = Engine::SceneObject::Create("PictureCamera");
            auto& camera = eye.AddComponent<Engine::Camera>();
            camera.FieldOfView = fieldOfView;
            camera.FarClipPlane = 4000;
            eye.GetTransform().SetPositionAndRotation(preview->GetTransform().Position(),
                                                      preview->GetTransform().Rotation());
            if (auto view = overview ? Overview(*root, size, fieldOfView) : std::nullopt) {
                eye.GetTransform().SetPosition(view->first);
                eye.GetTransform().LookAt(view->second);
            }
            fs::create_directories(out.parent_path());
            written = Engine::RenderScreenshot(&scene, camera, size.Width, size.Height, out.string());
            if (!written) why = "cannot write " + out.string();
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    Engine::SceneManager::UnloadSceneAsync(scene);
    Engine::SceneManager::Tick();
    return written;
}

std::optional<Engine::Image> DrawIcon(const TitlePicture& picture) {
    switch (picture.Kind) {
    case TitlePicture::Kinds::TierIcon:
        return DrawTierIcon(picture.Rank);
    case TitlePicture::Kinds::TierReward:
        return DrawTierReward(picture.Rank);
    case TitlePicture::Kinds::MissionIcon:
        return DrawMissionIcon(fs::path(picture.Path).filename().string());
    default:
        return std::nullopt;
    }
}

} // namespace

PictureBakeCounts BakePictures(const ContentPaths& paths, std::ostream& out) {
    const fs::path titleData = TitleDataFile(paths.Source);
    const std::vector<TitlePicture> pictures = ListTitlePictures(titleData);
    const fs::path stampFile = paths.Baked / Globals::UITrackDataResourceKey / kStampName;
    const std::map<std::string, std::string> before = ReadStamps(stampFile);
    const std::string shared = std::to_string(kPictureBakeVersion) + BakeProgramStamp();

    std::map<std::string, std::string> after;
    std::vector<std::string> failed;
    PictureBakeCounts counts;
    bool sceneTypesReady = false;
    for (const TitlePicture& picture : pictures) {
        // A hand-made picture in the content takes the place of the drawn one.
        if (fs::exists(paths.Source / (picture.Path + ".png"))) continue;
        const fs::path file = paths.Baked / (picture.Path + ".png");
        const bool rendered = picture.Kind == TitlePicture::Kinds::TrackView ||
                              picture.Kind == TitlePicture::Kinds::TierBackground;
        // A rendered picture changes with its scene; a drawn one only with its place and id.
        std::string inputs =
            shared + picture.Path + std::to_string(int(picture.Kind)) + std::to_string(picture.Rank);
        if (rendered)
            inputs +=
                picture.Scene +
                Engine::Files::ReadText(paths.Baked / "tracks" / (picture.Scene + ".inputs")).value_or("");
        const std::string key = fmt::format("{:016x}", Fnv(inputs));
        auto old = before.find(picture.Path);
        if (old != before.end() && old->second == key && fs::exists(file)) {
            after[picture.Path] = key;
            ++counts.Kept;
            continue;
        }
        std::string why;
        bool made = false;
        if (rendered) {
            if (!sceneTypesReady) {
                RegisterRaceTypes();
                RegisterGamedataTypes();
                // Pictures show the tracks at the content's highest graphics tier.
                if (auto* tiers = Engine::Resources::Load<PerformanceSettings>("PerformanceSettings");
                    tiers && tiers->TierCount() > 0)
                    tiers->ApplyTier(tiers->TierCount() - 1);
                sceneTypesReady = true;
            }
            Engine::LogCapture quiet(true);
            if (picture.Scene.empty())
                why = "no track to show";
            else if (picture.Kind == TitlePicture::Kinds::TrackView)
                made = RenderTrack(picture.Scene, kTrackPicture, 50, true, file, why);
            else
                made = RenderTrack(picture.Scene, kTierBackground, 64, false, file, why);
        } else if (std::optional<Engine::Image> icon = DrawIcon(picture)) {
            fs::create_directories(file.parent_path());
            made = icon->SavePng(file.string());
            if (!made) why = "cannot write " + file.string();
        } else {
            why = "no drawing for this id; add a hand-made " + picture.Path + ".png to the content";
        }
        if (!made) {
            failed.push_back(picture.Owner + ": " + picture.Path + ": " + why);
            continue;
        }
        after[picture.Path] = key;
        ++counts.Made;
    }

    // Pictures of ids the title data no longer names would otherwise linger in the catalogue.
    std::error_code ec;
    for (const char* folder : {Globals::UITrackDataResourceKey, Globals::UIDailyMissionsDataResourceKey}) {
        std::vector<fs::path> stale;
        for (const auto& entry : fs::directory_iterator(paths.Baked / folder, ec)) {
            const std::string path = std::string(folder) + "/" + entry.path().stem().string();
            if (entry.path().extension() == ".png" && !after.contains(path)) stale.push_back(entry.path());
        }
        for (const fs::path& file : stale)
            if (fs::remove(file, ec)) ++counts.Removed;
    }
    std::string stamps;
    for (const auto& [path, key] : after)
        stamps += fmt::format("{} {}\n", path, key);
    fs::create_directories(stampFile.parent_path(), ec);
    Engine::Files::WriteText(stampFile, stamps);
    out << "pictures: " << counts.Made << " made, " << counts.Kept << " kept, " << counts.Removed
        << " removed\n";
    if (!failed.empty()) {
        std::string message;
        for (const std::string& f : failed)
            message += (message.empty() ? "" : "\n") + f;
        throw std::runtime_error(message);
    }
    return counts;
}

} // namespace Tandor::Tools
