// A play-through of reporting a driver's name from their profile: each report says how many are
// left today, and once none are the dialog says so and closes.
#include "support/PlayWorld.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/widgets/Button.h"

namespace Tandor::Testing {
namespace {

using ReportPlay = PlayWorld;

TEST_F(ReportPlay, ReportsCountDownAndTheLastOneTodaySaysSo) {
    ASSERT_TRUE(StartNewGame());
    ASSERT_TRUE(Tap("LEADERBOARDS"));
    ASSERT_TRUE(WaitForScreen("Leaderboard"));
    Seconds(2);
    // The top of the list is the computer drivers'; one of them is reported.
    Drag(640, 560, 640, 260);
    Seconds(1);
    if (!FindButton("PROFILE"))
        for (Engine::Button* row : VisibleButtons())
            if (row->GetSceneObject().Name.rfind("Row", 0) == 0) {
                TapButton(*row);
                break;
            }
    ASSERT_TRUE(Pump([&] { return FindButton("PROFILE") != nullptr; }, 120));
    ASSERT_TRUE(Tap("PROFILE"));
    ASSERT_TRUE(WaitForScreen("PlayerDetails"));
    Seconds(1);
    // Five reports a day.
    for (int left = 4; left >= 0; --left) {
        SCOPED_TRACE(left);
        ASSERT_TRUE(Tap("REPORT NAME"));
        ASSERT_TRUE(WaitForScreen("ReportDialog"));
        if (left == 4) {
            Seconds(0.5);
            EXPECT_NE(FindText("We will review this driver's name."), nullptr);
        }
        ASSERT_TRUE(Tap("YES"));
        const std::string said = "Thank you. You can send " + std::to_string(left) + " more reports today.";
        ASSERT_TRUE(Pump([&] { return FindText(said) != nullptr; }));
        if (left == 4) Screenshot("report-sent");
        ASSERT_TRUE(WaitForScreen("PlayerDetails"));
        Seconds(2.5);
    }
    ExpectLogged("OverLimit");
    ASSERT_TRUE(Tap("REPORT NAME"));
    ASSERT_TRUE(WaitForScreen("ReportDialog"));
    ASSERT_TRUE(Tap("YES"));
    ASSERT_TRUE(Pump([&] { return FindText("You have sent all the reports you can today.") != nullptr; }));
    Seconds(0.4);
    Screenshot("report-over-limit");
    ASSERT_TRUE(WaitForScreen("PlayerDetails"));
}

} // namespace
} // namespace Tandor::Testing
