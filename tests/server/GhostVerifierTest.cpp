/*
 * Spoils one recorded run in many ways and checks the verdict GhostVerifier gives on each, then
 * pins the text of the storage keys it builds. Each case starts from a newly made straight run and
 * a fresh copy of the player, so no change leaks into the next case. Until a case changes
 * something, the ghost's time, the player's stored time and the upload notice agree at 45000.
 */
#include "server/GhostVerifier.h"
#include "ServerTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace Tandor;

TEST(GhostVerifier, AcceptsOnlyTheAnnouncedStoredRunFromGridToFinish) {
    const ServerContent content = Testing::TestContent();
    PlayerState player;
    player.Id = "00000000000000A1";
    player.TrackResults["usa_easy_01"].Time = 45000;
    player.UploadNotices["usa_easy_01"] = 45000;

    struct Case {
        const char* what;
        std::function<void(Ghost&, PlayerState&)> spoil;
        UploadVerdict verdict;
    };
    const Case cases[] = {
        {"the run as announced", [](Ghost&, PlayerState&) {}, UploadVerdict::Success},
        {"an old version", [](Ghost& g, PlayerState&) { g.Version = 9; }, UploadVerdict::InvalidVersion},
        {"another player's", [](Ghost& g, PlayerState&) { g.Id = "00000000000000B2"; },
         UploadVerdict::DataMismatch},
        {"another race type", [](Ghost& g, PlayerState&) { g.RaceType = "Tutorial"; },
         UploadVerdict::DataMismatch},
        {"not announced", [](Ghost&, PlayerState& p) { p.UploadNotices.clear(); },
         UploadVerdict::DataMismatch},
        {"not the stored time", [](Ghost&, PlayerState& p) { p.TrackResults["usa_easy_01"].Time = 44000; },
         UploadVerdict::DataMismatch},
        {"unfinished", [](Ghost& g, PlayerState&) { g.Finished = false; }, UploadVerdict::Cheat},
        {"too few frames", [](Ghost& g, PlayerState&) { g.Frames.resize(g.Frames.size() - 241); },
         UploadVerdict::Cheat},
        {"a jump", [](Ghost& g, PlayerState&) { g.Frames[100].Position.x += 2; }, UploadVerdict::Cheat},
        {"not a number", [](Ghost& g, PlayerState&) { g.Frames[7].Rotation.w = NAN; }, UploadVerdict::Cheat},
        {"off the grid",
         [](Ghost& g, PlayerState&) {
             // The whole run moves by the same amount, so the steps between frames stay as they
             // were, unlike in the jump case.
             for (GhostFrame& f : g.Frames)
                 f.Position.z += 20;
         },
         UploadVerdict::Cheat},
        {"short of the finish",
         [](Ghost& g, PlayerState&) {
             // The last frame has to go first, so that the new position lands on the frame that
             // then ends the run.
             g.Frames.pop_back();
             g.Frames.back().Position.z = 380;
         },
         UploadVerdict::Cheat},
    };
    for (const Case& c : cases) {
        Ghost g = Testing::StraightGhost(player.Id, "usa_easy_01", 45000);
        PlayerState p = player;
        c.spoil(g, p);
        std::string reason;
        EXPECT_EQ(GhostVerifier::Judge(g, p, content.Title, content.Settings, &reason), c.verdict)
            << c.what << ": " << reason;
    }
}

TEST(GhostVerifier, ContentKeysFollowTheStorageLayout) {
    EXPECT_EQ(GhostVerifier::Base64("T1_ABC_990"), "VDFfQUJDXzk5MA==");
    // The folder under Players is the first two characters of the player id, and the file name is
    // the Base64 of track and player joined by an underscore.
    EXPECT_EQ(GhostVerifier::PlayerGhostKey("ABCDEF0123456789", "Campaign", "T1"),
              "Ghosts/Players/AB/ABCDEF0123456789/Campaign/" + GhostVerifier::Base64("T1_ABCDEF0123456789") +
                  ".ghost");
}
