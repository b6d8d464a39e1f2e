/*
 * Checks the driver level cell: how full its bar is for a given player level, when it shows a
 * reward, and how the bar animates. The fixture wires a cell by hand with a fill image, a text and
 * two reward tiers, and moves the clock in tenths of a second.
 */
#include "engine/ui/UISprite.h"
#include "engine/ui/UiFixture.h"
#include "screens/race/DriverLevelPanelWidget.h"
#include "screens/widgets/LocalisedText.h"

using namespace Tandor;

namespace {

class DriverLevelTest : public Engine::Testing::UiTest {
protected:
    DriverLevelPanelWidget& MakeCell() {
        Engine::SceneObject& canvas = MakeCanvas();
        Engine::SceneObject& object = Engine::SceneObject::Create("Cell", &canvas);
        object.AddComponent<Engine::RectTransform>();
        auto& cell = object.AddComponent<DriverLevelPanelWidget>();
        cell._fillImage = Box(object, "Fill", 0, 0, 100, 10).GetSceneObject().GetComponent<Engine::UIImage>();
        cell._levelText = object.AddComponent<LocalisedText>();
        cell._tiers.resize(2);
        return cell;
    }
    void Step() {
        mClock.Advance(0.1);
        Frame();
    }
};

} // namespace

TEST_F(DriverLevelTest, CellFillsByItsLevelAgainstThePlayersAndShowsOnlyACompleteReward) {
    DriverLevelPanelWidget& cell = MakeCell();
    auto sprite = std::make_shared<Engine::UISprite>();
    Engine::Handle<Engine::UISprite> set(*sprite), unset;
    struct Case {
        int Level, Player;
        int Tier;
        bool Sprite;
        const char* Text;
        float Fill;
        bool Reward;
    };
    // A level below the player's is full, the player's own takes the given 0.4, and a higher one
    // is empty. A reward needs a tier index of 0 or 1, a sprite and a text; each of the last three
    // rows lacks one of them.
    const Case cases[] = {
        {4, 6, -1, false, "", 1, false},          {6, 6, 0, true, "Tier 1", 0.4f, true},
        {7, 6, 1, true, "Tier 2", 0, true},       {3, 6, 2, true, "Out of range", 1, false},
        {3, 6, 0, false, "No picture", 1, false}, {3, 6, 0, true, "", 1, false},
    };
    for (const Case& c : cases) {
        cell.Setup(c.Level, c.Player, 0.4f, c.Tier, c.Sprite ? set : unset, c.Text);
        EXPECT_FLOAT_EQ(cell.CurrentFill(), c.Fill) << c.Level << " " << c.Text;
        EXPECT_FLOAT_EQ(cell._fillImage->FillAmount, c.Fill) << c.Level;
        EXPECT_EQ(cell.ShowsReward(), c.Reward) << c.Text;
        EXPECT_EQ(cell._levelText->Parameters().value()[0], float(c.Level));
    }
}

TEST_F(DriverLevelTest, FillAnimatesOverItsDurationAndNeverDropsBelowWhatItHad) {
    DriverLevelPanelWidget& cell = MakeCell();
    cell.Setup(5, 5, 0.2f, -1, {}, "");
    cell.StartTask(cell.AnimateTo(0.8f, 1));
    // Three steps are 0.3 s of the 1 s animation, so the bar must be strictly between its ends.
    Step();
    Step();
    Step();
    EXPECT_GT(cell._fillImage->FillAmount, 0.2f);
    EXPECT_LT(cell._fillImage->FillAmount, 0.8f);
    // Now 1.5 s in all, past the end.
    for (int i = 0; i < 12; ++i)
        Step();
    EXPECT_FLOAT_EQ(cell.CurrentFill(), 0.8f);

    // The target lies below the 0.8 already shown, so the bar must stay put.
    cell.StartTask(cell.AnimateTo(0.3f, 0.5f));
    for (int i = 0; i < 10; ++i)
        Step();
    EXPECT_FLOAT_EQ(cell.CurrentFill(), 0.8f);
    EXPECT_FLOAT_EQ(cell._fillImage->FillAmount, 0.8f);
}
