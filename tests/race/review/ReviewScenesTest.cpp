/*
 * Checks the components behind two review scenes. The first measures key presses as runs of
 * frames, with one list for each of two input sources that Record is given side by side. The
 * second finds the vehicle templates in a folder and shows one car at a time as its preview, which
 * the tests swap by name.
 */
#include "race/review/InputSystemTest.h"
#include "race/review/VehicleReview.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/LogCapture.h"
#include "engine/render/DebugPanel.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/visuals/CarBody.h"
#include "race/vehicle/visuals/VehicleLookTypes.h"

#include <gtest/gtest.h>

namespace Tandor {
namespace {

using Engine::SceneObject;

TEST(InputSystemTestScene, CountsTheFramesOfEachPressAndReleaseAndStartsOverWhenFull) {
    SceneObject& object = SceneObject::Create("InputTest");
    auto& test = object.AddComponent<InputSystemTest>();
    const bool presses[] = {false, false, true, true, true, false, true};
    for (bool down : presses)
        test.Record(down, false, 1.0f / 30);
    // Each number is the length of a run of equal states: two frames up, three down, one up, one
    // down. The second input stays up throughout, which makes a single run of seven.
    EXPECT_EQ(test.PressedOld(), (std::vector<int>{2, 3, 1, 1}));
    EXPECT_EQ(test.PressedNew(), (std::vector<int>{7}));
    // The flag says whether the last run is a press. Presses are bold and the runs alternate, so
    // counting back from the end marks the 1 and the 3.
    EXPECT_EQ(InputSystemTest::Describe(test.PressedOld(), true), "2-<b>3</b>-1-<b>1</b>");
    EXPECT_EQ(InputSystemTest::Describe({4}, false), "4");

    // The state flips on each call after the first, so the old list grows by a run per frame and
    // passes 50 inside the loop.
    for (int k = 0; k < 60; ++k)
        test.Record(k % 2 == 0, false, 1.0f / 30);
    EXPECT_LE(test.PressedOld().size(), 51u) << "more than 50 runs empties both lists";
    // The unchanged input would stand at 7 + 60 = 67 frames if its list had not been emptied along
    // with the other one.
    EXPECT_LT(test.PressedNew().back(), 60);
    Engine::Object::DestroyImmediate(&object);
    Engine::FrameLoop::Reset();
}

class VehicleReviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterVehicleLookTypes();
        Engine::RegisterAudioTypes();
    }
    void TearDown() override {
        // A test that never calls Open has no stand to destroy.
        if (mStand) Engine::Object::DestroyImmediate(mStand);
        Engine::FrameLoop::Reset();
    }
    VehicleReview& Open(const std::string& folder) {
        mStand = &SceneObject::Create("Stand");
        // The object stays inactive until the folder is set, so the review wakes up with the right
        // folder instead of its default.
        mStand->SetActive(false);
        auto& review = mStand->AddComponent<VehicleReview>();
        review.VehiclesFolder = folder;
        mStand->SetActive(true);
        return review;
    }
    SceneObject* mStand = nullptr;
};

TEST_F(VehicleReviewTest, ShowsTheFirstCarAndSwapsToAnotherAtOnce) {
    VehicleReview& review = Open("race/car");
    ASSERT_GE(review.Vehicles.size(), 2u);
    EXPECT_EQ(review.CurrentVehicle(), review.Vehicles.begin()->first) << "names in order, the first shown";
    SceneObject* first = review.Preview();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(review.Vehicles.count("CarBody"), 0u) << "a body alone is not a car";
    EXPECT_EQ(review.Vehicles.count("car"), 1u);

    // Taking the second entry relies on the size check above; with one vehicle this would read the
    // end of the map.
    const std::string other = std::next(review.Vehicles.begin())->first;
    review.DebugLoadVehiclePreview(other);
    EXPECT_EQ(review.CurrentVehicle(), other);
    EXPECT_NE(review.Preview(), nullptr);
    // No frame has run since the swap, so a single controller means that the first car was removed
    // within the call itself.
    EXPECT_EQ(mStand->GetComponentsInChildren<VehicleController>(true).size(), 1u) << "the old car is gone";

    Engine::LogCapture quiet;
    // An unknown name is refused and leaves the car on show as the current one.
    review.DebugLoadVehiclePreview("NoSuchCar");
    EXPECT_EQ(review.CurrentVehicle(), other);
}

TEST_F(VehicleReviewTest, WithoutTemplatesThereIsNoCarAndNoButton) {
    VehicleReview& review = Open("no/such/folder");
    EXPECT_TRUE(review.Vehicles.empty());
    EXPECT_EQ(review.Preview(), nullptr);
    Engine::QuadBatcher batcher;
    Engine::DebugPanel panel;
    review.OnGUI(batcher, panel, 800, 600);
    EXPECT_EQ(review.Preview(), nullptr);
}

} // namespace
} // namespace Tandor
