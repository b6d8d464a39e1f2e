/*
 * Decides whether an uploaded ghost is accepted and builds the content keys for ghosts. Judge is a
 * chain of checks in which the first failure returns its verdict and a reason, and it changes
 * neither the player nor the settings. Comparisons with the announced and stored run come first
 * and give DataMismatch; the walk over the frames and the track's geometry come later and give
 * Cheat. The order matters, as later checks rely on values that earlier ones have bounded.
 */
#include "server/GhostVerifier.h"

#include "engine/core/Base64.h"

#include <fmt/core.h>

#include <cmath>

namespace Tandor::GhostVerifier {

namespace {

constexpr int kMinFrameRate = 30;
constexpr int kMaxFrameRate = 1000;

// Lets a check set the reason and return in one statement; reason may be null when the caller
// wants only the verdict.
UploadVerdict Fail(UploadVerdict v, std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return v;
}

// Needed before any distance is compared: a comparison with NaN is false, so a NaN position would
// pass the test against maxStep.
bool Finite(const GhostFrame& f) {
    for (float v : {f.Position.x, f.Position.y, f.Position.z, f.Rotation.x, f.Rotation.y, f.Rotation.z,
                    f.Rotation.w, f.Speed})
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

UploadVerdict Judge(const Ghost& ghost, const PlayerState& player, const TitleRules& title,
                    const ServerSettings& settings, std::string* reason) {
    if (ghost.Version != Ghost::CurrentVersion)
        return Fail(UploadVerdict::InvalidVersion, reason, fmt::format("version {}", ghost.Version));

    // The file must be the run that was announced and whose time the server already holds.
    auto notice = player.UploadNotices.find(ghost.TrackId);
    auto stored = player.TrackResults.find(ghost.TrackId);
    if (ghost.Id != player.Id || ghost.RaceType != "Campaign" || !title.FindTrack(ghost.TrackId))
        return Fail(UploadVerdict::DataMismatch, reason, "player, race type or track differ");
    // The end() test must stay first, since it guards the dereference of the iterator after it.
    if (notice == player.UploadNotices.end() || notice->second != ghost.Time)
        return Fail(UploadVerdict::DataMismatch, reason, "no upload of this time was announced");
    if (stored == player.TrackResults.end() || stored->second.Time != ghost.Time)
        return Fail(UploadVerdict::DataMismatch, reason, "the time is not the player's stored time");

    if (!ghost.Finished || ghost.Time <= 0)
        return Fail(UploadVerdict::Cheat, reason, "the run is unfinished");
    // The bounds keep the rate above zero for the division below. The rate also sets how many
    // frames are needed: at 100 per second, a time of 60000 ms asks for 6000 - 200 = 5800.
    const int rate = ghost.RecordedFrameRate;
    if (rate < kMinFrameRate || rate > kMaxFrameRate)
        return Fail(UploadVerdict::Cheat, reason, "implausible frame rate");
    // At most two seconds' worth of frames may be missing.
    if (double(rate) / 1000.0 * double(ghost.Time) - 2.0 * rate > double(ghost.Frames.size()))
        return Fail(UploadVerdict::Cheat, reason, "too few frames for the time");
    // The longest step between two frames, with a factor of two as slack. At 360 km/h, which is
    // 100 m/s, and 50 frames per second, a car covers 2 m per frame and 4 m are allowed.
    const double maxStep = 2.0 * (double(settings.MaxSpeedKph) / 3.6) / double(rate);
    for (std::size_t i = 0; i < ghost.Frames.size(); ++i) {
        if (!Finite(ghost.Frames[i])) return Fail(UploadVerdict::Cheat, reason, "a frame is not a number");
        if (i > 0 && (ghost.Frames[i].Position - ghost.Frames[i - 1].Position).Magnitude() > maxStep)
            return Fail(UploadVerdict::Cheat, reason, fmt::format("the car jumps at frame {}", i));
    }
    // Start and finish are checked only for tracks that have an entry in Geometry.
    if (auto g = settings.Geometry.find(ghost.TrackId); g != settings.Geometry.end()) {
        // A run of two seconds or less passes the frame count without any frames, so the empty
        // case must be caught before front() and back() are used.
        if (ghost.Frames.empty() ||
            (ghost.Frames.front().Position - g->second.Grid).Magnitude() > g->second.Radius)
            return Fail(UploadVerdict::Cheat, reason, "the run does not start on the grid");
        if ((ghost.Frames.back().Position - g->second.Finish).Magnitude() > g->second.Radius)
            return Fail(UploadVerdict::Cheat, reason, "the run does not reach the finish");
    }
    return UploadVerdict::Success;
}

std::string Base64(std::string_view bytes) {
    return Engine::Base64::Encode(bytes);
}

// The time is part of the key, so a legend run with another time gets another key.
std::string LegendGhostKey(const std::string& raceType, const std::string& trackId,
                           const std::string& playerId, int time) {
    return fmt::format("Ghosts/TrackLegend-{}/{}.ghost", raceType,
                       Base64(fmt::format("{}_{}_{}", trackId, playerId, time)));
}

// Holds no time, so a player's next ghost on the same track maps to the same key. The first two
// characters of the id form a folder level: id AB12 goes under Ghosts/Players/AB/AB12.
std::string PlayerGhostKey(const std::string& playerId, const std::string& raceType,
                           const std::string& trackId) {
    return fmt::format("Ghosts/Players/{}/{}/{}/{}.ghost", playerId.substr(0, 2), playerId, raceType,
                       Base64(trackId + "_" + playerId));
}

} // namespace Tandor::GhostVerifier
