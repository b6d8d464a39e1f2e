// The store's own rules: which state each VIP pass shows, what the upgrade costs, and which state
// changes of a pass card animate.
#include "screens/menu/store/StoreController.h"
#include "screens/menu/store/VIPStoreItemWidget.h"
#include "screens/menu/store/VIPUpgradeOffer.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

using S = StoreItemState;

TEST(Store, PassStatesFollowTheVIPLevelAndTheUpgradeWindow) {
    struct Case {
        VIPLevels Level;
        double Minutes;
        S Basic, Premium;
    } cases[] = {
        {VIPLevels::None, 0, S::Default, S::Default},
        {VIPLevels::Basic, 600, S::Active, S::Attention},
        // The offer needs more than the minimum left: exactly the minimum is too late.
        {VIPLevels::Basic, 60, S::Active, S::Locked},
        {VIPLevels::Basic, 60.01, S::Active, S::Attention},
        {VIPLevels::Premium, 600, S::Locked, S::Active},
    };
    for (const Case& c : cases) {
        StoreController::PassStates states = StoreController::PassStatesFor(c.Level, c.Minutes, 60);
        EXPECT_EQ(states.Basic, c.Basic) << int(c.Level) << " " << c.Minutes;
        EXPECT_EQ(states.Premium, c.Premium) << int(c.Level) << " " << c.Minutes;
    }
}

TEST(Store, TheUpgradeIsPricedByWholeMinutesLeft) {
    // 59.9 minutes count as 59.
    EXPECT_EQ(VIPUpgradeOffer::CostFor(Engine::TimeSpan::FromMinutes(59.9), 2.5f), 147);
    EXPECT_EQ(VIPUpgradeOffer::CostFor(Engine::TimeSpan::FromSeconds(59), 2.5f), 0);
    EXPECT_EQ(VIPUpgradeOffer::CostFor(Engine::TimeSpan::FromMinutes(-5), 2.5f), 0);
}

TEST(Store, OnlyTheForwardChangesOfAPassAnimate) {
    VIPStoreItemWidget widget;
    struct Case {
        S From, To;
        const char* Clip; ///< Null: no transition.
    } cases[] = {
        {S::Default, S::Attention, "Transition_DefaultToAttention"},
        {S::Default, S::Locked, "Transition_DefaultToLocked"},
        {S::Default, S::Active, "Transition_DefaultToActive"},
        {S::Attention, S::Active, "Transition_AttentionToActive"},
        {S::Active, S::Locked, "Transition_ActiveToLocked"},
        {S::Active, S::Default, nullptr},
        {S::Locked, S::Attention, nullptr},
        {S::Attention, S::Attention, nullptr},
    };
    for (const Case& c : cases) {
        const std::string* clip = widget.TransitionClip(c.From, c.To);
        if (c.Clip)
            EXPECT_TRUE(clip && *clip == c.Clip) << int(c.From) << " to " << int(c.To);
        else
            EXPECT_EQ(clip, nullptr) << int(c.From) << " to " << int(c.To);
    }
}

} // namespace
} // namespace Tandor
