/*
 * Runs the content checker over a small content tree written to a temporary folder, then over the
 * game's real content. The fixture types play the two sides the checker matches: some offer clips,
 * markers and strings, others declare what they need, and their fields are filled from YAML. One
 * test shows that the unbroken tree gives no problems; the next breaks one file at a time, looks
 * for the expected message and puts the file back. The YAML texts and the expected line numbers
 * therefore depend on each other.
 */
#include "tools/ContentCheck.h"

#include "engine/core/Files.h"
#include "engine/core/OrderedMap.h"
#include "engine/render/Image.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "framework/content/ContentNeeds.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using Vantle::ContentNeeds;
using Vantle::ContentOffer;

namespace {

/// A view: its clips and markers are set as data.
class FixtureView final : public Engine::Component, public Vantle::IContentSource {
public:
    std::vector<std::string> Clips;
    // Offered with the loop flag set. A clip listed here exists but does not end, which is a
    // mistake for a controller that waits on it.
    std::vector<std::string> Loops;
    std::vector<std::string> Markers;
    void OfferContent(ContentOffer& offer) const override {
        for (const auto& clip : Clips)
            offer.Clip(clip);
        for (const auto& clip : Loops)
            offer.Clip(clip, true);
        for (const auto& marker : Markers)
            offer.Marker(marker);
    }
    // The names given here are the keys YAML may use, which is why the misspelt Markerz is
    // reported as unknown.
    static void Describe(Engine::FieldTable<FixtureView>& fields) {
        fields.Add("Clips", &FixtureView::Clips);
        fields.Add("Loops", &FixtureView::Loops);
        fields.Add("Markers", &FixtureView::Markers);
    }
};

/// A controller whose code plays "Show", waits on "Hide", listens for "Done" and names a string,
/// a sprite and a sound, all on the view its `View` field points at.
class FixtureController final : public Engine::Component, public Vantle::IContentNeeds {
public:
    Engine::Handle<FixtureView> View;
    void DeclareContentNeeds(ContentNeeds& needs) const override {
        // The second argument is the name of the field registered below, through which the checker
        // finds the view to search for the clip or marker.
        needs.Clip("Show", "View").WaitsOn("Hide", "View").Marker("Done", "View");
        // These needs name no view; they are met by the string table, the sprite folder and the
        // sound bank that SetUp writes.
        needs.String("menu.play").Sprite("sprites/Logo.png").Sound("ui_click");
    }
    static void Describe(Engine::FieldTable<FixtureController>& fields) {
        fields.Add("View", &FixtureController::View);
    }
};

/// A string table.
class FixtureStrings final : public Engine::Asset, public Vantle::IContentSource {
public:
    Engine::OrderedMap<std::string, std::string> Strings;
    // Only the ids are offered, so the check is about whether a string exists, not what it says.
    void OfferContent(ContentOffer& offer) const override {
        for (const auto& [id, text] : Strings)
            offer.String(id);
    }
    static void Describe(Engine::FieldTable<FixtureStrings>& fields) {
        fields.Base<Engine::Asset>();
        fields.Add("Strings", &FixtureStrings::Strings);
    }
};

/// A screen and the transitions that leave it.
class FixtureScreen final : public Engine::Asset, public Vantle::IContentNeeds {
public:
    bool Launch = false;
    std::vector<Engine::Handle<FixtureScreen>> GoesTo;
    // Not used by the code here. It exists for its Required flag, so that a screen can fail by
    // leaving it out or by pointing at nothing.
    Engine::Handle<Engine::Asset> Needed;
    void DeclareContentNeeds(ContentNeeds& needs) const override {
        // A screen announces itself, whether it is a starting point, and where it leads. One that
        // is neither launched nor named in another's GoesTo is reported, as Lost is below. Empty
        // handles are skipped because they have no name to read.
        needs.Screen(Name);
        if (Launch) needs.Launch(Name);
        for (const auto& to : GoesTo)
            if (to) needs.Transition(to->Name);
    }
    static void Describe(Engine::FieldTable<FixtureScreen>& fields) {
        fields.Base<Engine::Asset>();
        fields.Add("Launch", &FixtureScreen::Launch);
        fields.Add("GoesTo", &FixtureScreen::GoesTo);
        fields.Add("Needed", &FixtureScreen::Needed, Engine::FieldFlags::Required);
    }
};

constexpr const char* kSound = R"(UI:
  Type: SoundBank
  Sounds:
    - Name: ui_click
)";
constexpr const char* kStrings = "Strings:\n  Type: FixtureStrings\n  Strings: {menu.play: Play}\n";
constexpr const char* kScreens = R"(Menu:
  Type: FixtureScreen
  Launch: true
  GoesTo: [Garage]
  Needed: Garage
Garage:
  Type: FixtureScreen
  GoesTo: [Menu]
  Needed: Menu
)";
constexpr const char* kResults = R"(Results:
  Components:
    - Type: FixtureController
      View: "#View"
  Children:
    - Name: View
      Components:
        - Type: FixtureView
          Clips: [Show, Hide]
          Markers: [Done]
)";

class ContentCheckTest : public ::testing::Test {
protected:
    // Runs once before the first test of this fixture. The names registered here must match the
    // Type values in the YAML above.
    static void SetUpTestSuite() {
        Tandor::Tools::RegisterContentTypes();
        Engine::RegisterComponent<FixtureView>("FixtureView");
        Engine::RegisterComponent<FixtureController>("FixtureController");
        Engine::RegisterAsset<FixtureStrings>("FixtureStrings");
        Engine::RegisterAsset<FixtureScreen>("FixtureScreen");
    }
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/tandor-content-XXXXXX";
        Root = mkdtemp(pattern);
        Write("audio/Banks.yaml", kSound);
        Write("strings/Strings.yaml", kStrings);
        Write("ui/Screens.yaml", kScreens);
        Write("ui/Results.yaml", kResults);
        // This file is what satisfies the need for sprites/Logo.png: the tree passes with it, and
        // deleting it brings the missing sprite message.
        Write("sprites/Logo.txt", "a picture");
    }
    void TearDown() override {
        // The default roots return before the folder is deleted, so later lookups do not search a
        // folder that is gone.
        Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
        fs::remove_all(Root);
    }
    void Write(const std::string& path, const std::string& text) {
        Engine::Files::WriteText(Root / path, text);
    }
    std::vector<std::string> Check() { return Tandor::Tools::CheckContent({Root}); }

    fs::path Root;
};

// No problems give an empty string, so comparing with "" checks for a clean result and prints
// every problem when it fails.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

} // namespace

// The baseline for the cases below: because the untouched tree is silent, a message there comes
// from the change made.
TEST_F(ContentCheckTest, SoundFixturePasses) {
    EXPECT_EQ(Joined(Check()), "");
}

TEST_F(ContentCheckTest, EachKindOfMistakeFailsWithItsFileAndLine) {
    struct Case {
        std::string File, Text, Expected;
    };
    std::string results(kResults);
    // Works on a fresh copy each time, so edits do not add up. The text to replace must occur in
    // kResults, or replace throws on the position find returns.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = results;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    std::vector<Case> cases = {
        {"ui/Results.yaml", replaced("Markers: [Done]", "Markerz: [Done]"),
         "ui/Results.yaml:10: unknown field Markerz in FixtureView"},
        {"ui/Results.yaml", replaced("Type: FixtureView", "Type: FixtureVue"),
         "ui/Results.yaml:8: unknown type FixtureVue"},
        {"ui/Screens.yaml", std::string(kScreens) + "Broken:\n  Type: FixtureScreen\n  Needed: Nowhere\n",
         "ui/Screens.yaml:12: nothing in the catalogue at Nowhere"},
        {"ui/Screens.yaml", std::string(kScreens) + "Unset:\n  Type: FixtureScreen\n  Launch: true\n",
         "ui/Screens.yaml:10: FixtureScreen.Needed is required but not set"},
        {"ui/Results.yaml", replaced("Clips: [Show, Hide]", "Clips: [Hide]"),
         "ui/Results.yaml:3: ui/Results, component FixtureController plays clip 'Show', which 'View' lacks"},
        {"ui/Results.yaml", replaced("Markers: [Done]", "Markers: [Finished]"),
         "ui/Results.yaml:3: ui/Results, component FixtureController listens for marker 'Done', which 'View' "
         "lacks"},
        {"ui/Results.yaml", replaced("Clips: [Show, Hide]", "Clips: [Show]\n          Loops: [Hide]"),
         "ui/Results.yaml:3: ui/Results, component FixtureController waits for clip 'Hide' to end, but it "
         "loops"},
        {"ui/Results.yaml", replaced("      View: \"#View\"\n", ""), "leaves 'View' unset"},
        {"strings/Strings.yaml", "Strings:\n  Type: FixtureStrings\n  Strings: {menu.quit: Quit}\n",
         "ui/Results.yaml:3: ui/Results, component FixtureController shows string 'menu.play', which no "
         "string table holds"},
        {"sprites/Logo.txt", "", "shows sprite 'sprites/Logo.png', which the content lacks"},
        {"audio/Banks.yaml", "UI:\n  Type: SoundBank\n  Sounds:\n    - Name: ui_back\n",
         "plays sound 'ui_click', which no sound bank holds"},
        {"ui/Screens.yaml",
         std::string(kScreens) + "Lost:\n  Type: FixtureScreen\n  GoesTo: [Menu]\n  Needed: Menu\n",
         "ui/Screens.yaml:10: screen 'Lost' is reached by no transition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        fs::path file = Root / c.File;
        // Kept so that the file can be restored, or created again after a deletion, before the
        // next case runs.
        std::string original = *Engine::Files::ReadText(file);
        if (c.Text.empty())
            fs::remove(file);
        else
            Write(c.File, c.Text);
        std::string problems = Joined(Check());
        // Searches instead of comparing the whole text, since one mistake may cause further
        // messages.
        EXPECT_NE(problems.find(c.Expected), std::string::npos) << problems;
        Write(c.File, original);
    }
}

TEST_F(ContentCheckTest, APictureTheTitleDataNamesMustExist) {
    // The data holds bare picture names; the folder depends on the kind of entry, UI-TrackData for
    // tiers and UI-DailyMissions for missions.
    Write("server/title-data.json", R"({"Tiers": {"t": {"IconImageId": "Tier_t_Icon"}},
                                        "Missions": {"m": {"ImageId": "Mission_M"}}})");
    const std::string problems = Joined(Check());
    EXPECT_NE(problems.find("tier t names picture 'UI-TrackData/Tier_t_Icon', which the content lacks"),
              std::string::npos)
        << problems;
    EXPECT_NE(problems.find("mission m names picture 'UI-DailyMissions/Mission_M'"), std::string::npos)
        << problems;

    fs::create_directories(Root / "UI-TrackData");
    fs::create_directories(Root / "UI-DailyMissions");
    // The file on disk carries .png though the data does not. Saving is asserted so that a failed
    // write is not mistaken for a checker that misses the picture.
    ASSERT_TRUE(Engine::Image(2, 2, Engine::Color::White())
                    .SavePng((Root / "UI-TrackData/Tier_t_Icon.png").string()));
    ASSERT_TRUE(Engine::Image(2, 2, Engine::Color::White())
                    .SavePng((Root / "UI-DailyMissions/Mission_M.png").string()));
    EXPECT_EQ(Joined(Check()), "");
}

// Uses no fixture, so it registers the content types itself and sets the roots back at the end.
TEST(ContentCheckRealContent, TheGamesContentIsSound) {
    Tandor::Tools::RegisterContentTypes();
    EXPECT_EQ(Joined(Tandor::Tools::CheckContent(Engine::Resources::DefaultRoots())), "");
    Engine::Resources::SetRoots(Engine::Resources::DefaultRoots());
}
