/*
 * Checks how pictures named in the title data are listed, drawn, kept and removed by the bake. The
 * fixture writes a small title data file and a few hand-made pictures into a temporary source
 * folder, and the bake writes its PNG files to a separate baked folder. Tests then edit either
 * folder and bake again, reading the result from the returned counts and from the files on disk.
 * The baked folder carries over between bakes of one test, so their order matters.
 */
#include "tools/PictureBakeStep.h"
#include "tools/PictureIcons.h"
#include "tools/TitlePictures.h"

#include "engine/core/Files.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Tandor::Tools;

namespace {

/// Two regions' tiers, tracks and missions; one mission image id is named twice and one has no
/// drawing. Tier backgrounds are hand-made here, so the bake needs no track scene.
constexpr const char* kTitleData = R"({
  "Missions": {
    "races_5": {"ImageId": "Mission_Races"},
    "races_10": {"ImageId": "Mission_Races"},
    "gold_3": {"ImageId": "Mission_MedalsGold"},
    "odd": {"ImageId": "Mission_Juggling"}
  },
  "Tiers": {
    "usa_easy": {"RegionId": "usa", "IconImageId": "Tier_easy_Icon", "BackgroundImageId": "Tier_easy_Background",
                 "RewardImageId": "Tier_easy_Reward"},
    "usa_hard": {"RegionId": "usa", "IconImageId": "Tier_hard_Icon", "BackgroundImageId": "Tier_hard_Background"},
    "alps_easy": {"RegionId": "alps", "IconImageId": "Tier_alps_Icon"}
  },
  "Tracks": {
    "e1": {"TierId": "usa_easy", "SceneName": "scene_e1", "ImageId": ""},
    "e2": {"TierId": "usa_easy", "SceneName": "scene_e2"},
    "h1": {"TierId": "usa_hard", "SceneName": "scene_h1"}
  }
})";

class PictureBakeStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs and tests that share the temporary directory
        // out of each other's folders.
        mRoot = fs::temp_directory_path() /
                ("tandor-pictures-" + std::to_string(::getpid()) + "-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A leftover folder of the same name would make the first bake keep pictures instead of
        // drawing them.
        fs::remove_all(mRoot);
        mPaths.Source = mRoot / "source";
        mPaths.Baked = mRoot / "baked";
        Engine::Files::WriteText(TitleDataFile(mPaths.Source), kTitleData);
        // The content is plain text, not PNG data: these files matter by being present at the path
        // of a named picture.
        for (const char* handMade :
             {"UI-TrackData/Tier_easy_Background.png", "UI-TrackData/Tier_hard_Background.png",
              "UI-DailyMissions/Mission_Juggling.png"})
            Engine::Files::WriteText(mPaths.Source / handMade, "a picture");
    }
    void TearDown() override { fs::remove_all(mRoot); }

    // The log goes to a local stream and is dropped; tests look at the counts, or at the exception
    // that passes through here.
    PictureBakeCounts Bake() {
        std::ostringstream out;
        return BakePictures(mPaths, out);
    }
    // Takes the path as the title data listing gives it, without the extension.
    bool Baked(const std::string& path) const { return fs::exists(mPaths.Baked / (path + ".png")); }

    fs::path mRoot;
    ContentPaths mPaths;
};

} // namespace

TEST_F(PictureBakeStepTest, ListsEachNamedPictureOnceWithItsTierPlaceAndScene) {
    const std::vector<TitlePicture> pictures = ListTitlePictures(TitleDataFile(mPaths.Source));
    std::map<std::string, TitlePicture> byPath;
    // emplace refuses a key it already holds, so a second entry with the same path fails here.
    // Mission_Races, named by two missions, is the case that tries it.
    for (const TitlePicture& p : pictures)
        EXPECT_TRUE(byPath.emplace(p.Path, p).second) << p.Path << " listed twice";
    // Three distinct mission ids, six tier pictures; the track with an empty id names nothing.
    EXPECT_EQ(pictures.size(), 9u);
    // Ranks start at 0 within a region: usa_easy is 0 and usa_hard is 1, while alps_easy starts
    // again at 0.
    EXPECT_EQ(byPath.at("UI-TrackData/Tier_easy_Icon").Rank, 0);
    EXPECT_EQ(byPath.at("UI-TrackData/Tier_hard_Icon").Rank, 1);
    EXPECT_EQ(byPath.at("UI-TrackData/Tier_alps_Icon").Rank, 0) << "each region counts its own tiers";
    EXPECT_EQ(byPath.at("UI-TrackData/Tier_easy_Background").Scene, "scene_e2") << "the tier's last track";
    EXPECT_EQ(byPath.at("UI-DailyMissions/Mission_Races").Kind, TitlePicture::Kinds::MissionIcon);
    // An empty image id joined to the folder would leave exactly this path.
    EXPECT_EQ(byPath.count("UI-TrackData/"), 0u);

    EXPECT_THROW(ListTitlePictures(mRoot / "missing.json"), std::runtime_error);
    // The text stops in the middle of an object, so the file exists but does not parse; a missing
    // file and a broken one both have to throw.
    Engine::Files::WriteText(mRoot / "broken.json", "{\"Tiers\": ");
    EXPECT_THROW(ListTitlePictures(mRoot / "broken.json"), std::runtime_error);
}

TEST_F(PictureBakeStepTest, DrawsIconsKeepsThemAndRemovesThoseNoLongerNamed) {
    PictureBakeCounts first = Bake();
    EXPECT_EQ(first.Made, 6); // three tier icons, a trophy, two mission icons
    for (const char* path :
         {"UI-TrackData/Tier_easy_Icon", "UI-TrackData/Tier_alps_Icon", "UI-TrackData/Tier_easy_Reward",
          "UI-DailyMissions/Mission_Races", "UI-DailyMissions/Mission_MedalsGold"})
        EXPECT_TRUE(Baked(path)) << path;
    // The content's own pictures are not drawn over.
    EXPECT_FALSE(Baked("UI-DailyMissions/Mission_Juggling"));
    EXPECT_FALSE(Baked("UI-TrackData/Tier_easy_Background"));

    // Read back from disk, so the written file is checked as well as the drawing.
    const std::optional<Engine::Image> icon =
        Engine::Image::Load((mPaths.Baked / "UI-DailyMissions/Mission_Races.png").string());
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->Width, kIconSize);
    EXPECT_EQ(icon->GetPixel(0, 0).a, 0) << "icons stand on a clear ground";
    // A point on the middle column, a third of the way along the height, has to be nearly opaque,
    // which an empty picture would fail.
    EXPECT_GT(icon->GetPixel(kIconSize / 2, kIconSize / 3).a, 0.9f);

    // Nothing changed since the first bake, so the same 6 pictures are counted as kept.
    EXPECT_EQ(Bake().Kept, 6);

    // A picture whose file went is drawn again; ids the data dropped are removed.
    fs::remove(mPaths.Baked / "UI-TrackData/Tier_alps_Icon.png");
    std::string data = kTitleData;
    // Cuts the gold_3 entry together with its trailing comma, so the remaining text is still valid
    // JSON.
    data.replace(data.find("\"gold_3\""),
                 std::string("\"gold_3\": {\"ImageId\": \"Mission_MedalsGold\"},").size(), "");
    Engine::Files::WriteText(TitleDataFile(mPaths.Source), data);
    PictureBakeCounts third = Bake();
    // Only the deleted Tier_alps_Icon is drawn again, and only Mission_MedalsGold has lost its
    // last mention, hence one made and one removed.
    EXPECT_EQ(third.Made, 1);
    EXPECT_EQ(third.Removed, 1);
    EXPECT_FALSE(Baked("UI-DailyMissions/Mission_MedalsGold"));
}

TEST_F(PictureBakeStepTest, FailsNamingPicturesItCannotMakeAfterMakingTheRest) {
    // Without its hand-made file this picture has neither a source nor a drawing, so the bake
    // cannot supply it.
    fs::remove(mPaths.Source / "UI-DailyMissions/Mission_Juggling.png");
    // Caught by hand because the message is checked too: it must name both the mission and the
    // picture path.
    try {
        Bake();
        FAIL() << "the bake should fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("mission odd: UI-DailyMissions/Mission_Juggling"),
                  std::string::npos)
            << e.what();
    }
    // Present although the bake threw, so one impossible picture does not hold back the others.
    EXPECT_TRUE(Baked("UI-DailyMissions/Mission_Races"));
    EXPECT_FALSE(DrawMissionIcon("Mission_Juggling"));
}
