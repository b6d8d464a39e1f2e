#include "screens/race/RaceView.h"

#include <gtest/gtest.h>

#include <array>

using Tandor::RaceView;

// Bronze 49 s, silver 45.5 s, gold 43 s, qualifying 65 s, record 41.8 s.
TEST(RaceTarget, ChasesTheRecordThenGoldSilverBronzeAndFinallyQualifying) {
    const std::array<int, 3> medals{49000, 45500, 43000};
    struct Case {
        int Time, PersonalBest, Expected;
    };
    const Case cases[] = {
        // A best at or under gold: the record first, while the running time is within it.
        {0, 42500, 3},
        {41800, 42500, 3},
        {41801, 42500, 2},
        {43001, 42500, 1},
        {45501, 42500, 0},
        {49001, 42500, -1},
        // Without such a best the target starts at gold.
        {0, -1, 2},
        {30000, 44000, 2},
        {46000, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RaceView::RatingIndex(c.Time, medals, c.PersonalBest, 65000, 41800), c.Expected)
            << c.Time << " with best " << c.PersonalBest;
    EXPECT_EQ(RaceView::RatingIndex(0, std::array<int, 1>{49000}, -1, 65000, 41800), -1);
}
