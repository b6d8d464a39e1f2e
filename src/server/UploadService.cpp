/*
 * Handle takes an upload through the ticket, the size limit and parsing, then judges and stores it
 * inside a single Write. A refused ticket or an oversized file answers with an error status. From
 * parsing on the status stays 200, and the number in the body tells success from refusal.
 */
#include "server/UploadService.h"

#include "engine/core/Log.h"
#include "race/ghosts/format/GhostFileService.h"
#include "server/GhostVerifier.h"
#include "server/Secrets.h"

#include <fmt/core.h>

namespace Tandor::UploadService {

namespace {
Reply Verdict(UploadVerdict v) {
    return {200, std::to_string(int(v))};
}
} // namespace

Reply Handle(ServerCore& core, const std::string& ticket, const std::string& bytes) {
    if (ticket.empty() || ticket.size() > 128) return {403, "a ticket is required"};
    const std::int64_t now = core.Now();
    // The lookup goes by the ticket's peppered hash, never by the ticket as sent.
    auto player = core.Data.Read([&](StoreTx& tx) {
        return tx.FindUploadTicket(Secrets::Hash(core.Pepper(), "Upload", ticket), now);
    });
    if (!player) return {403, "the ticket is not valid"};
    if (bytes.size() > core.Content.Settings.MaxGhostBytes) return {413, "the file is too large"};

    std::string error;
    auto ghost = GhostFileService::TryParse(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
    if (!ghost) return Verdict(UploadVerdict::InvalidVersion);

    try {
        return core.Data.Write([&](StoreTx& tx) {
            // Loading, judging, changing and saving share this Write, so the verdict rests on the
            // same state that is then updated. A refusal returns before anything is put or saved.
            PlayerState state = tx.LoadPlayer(*player);
            std::string reason;
            UploadVerdict v =
                GhostVerifier::Judge(*ghost, state, core.Content.Title, core.Content.Settings, &reason);
            if (v != UploadVerdict::Success) {
                Engine::Log::Info(fmt::format("ghost of {} on {} refused ({}): {}", state.Id, ghost->TrackId,
                                              int(v), reason));
                return Verdict(v);
            }
            tx.PutContent(GhostVerifier::PlayerGhostKey(state.Id, ghost->RaceType, ghost->TrackId), bytes,
                          now);
            PlayerRules::AcceptVerifiedTime(state, ghost->TrackId, ghost->Time);
            tx.SavePlayer(state, now);
            return Verdict(UploadVerdict::Success);
        });
    } catch (const std::exception& e) {
        // A throw while judging or storing still answers 200, with ServerFailure's number as the
        // body.
        Engine::Log::Error(fmt::format("a ghost could not be stored: {}", e.what()));
        return Verdict(UploadVerdict::ServerFailure);
    }
}

} // namespace Tandor::UploadService
