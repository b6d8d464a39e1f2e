/*
 * Loads the sound event manager from its resource, lets it load its banks, and sends it one marker
 * with a mapped clip name and one without, recording what reaches the audio system.
 */
#include "race/vehicle/sound/SoundEventManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Resources.h"
#include "framework/ui/PlayablesMarkers.h"
#include "race/vehicle/visuals/VehicleLookTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tandor {
namespace {

TEST(SoundEventManagerTest, TheGamesManagerLoadsItsBanksAndPostsOnlyMappedMarkers) {
    // Both sets of types are registered before the load, which has to build the manager from its
    // resource.
    RegisterVehicleLookTypes();
    Engine::RegisterAudioTypes();
    Engine::AudioSystem audio;
    ASSERT_TRUE(audio.InitialiseLoopback(48000));
    std::vector<std::string> posted;
    audio.OnPostEvent = [&](std::string_view name, Engine::EmitterId) { posted.emplace_back(name); };
    auto* manager = Engine::Resources::Load<SoundEventManager>("sound/SoundEventManager");
    ASSERT_NE(manager, nullptr);
    manager->Initialise(nullptr);
    EXPECT_TRUE(audio.IsBankLoaded("UI"));
    ASSERT_NE(manager->AudioObject(), nullptr);

    Vantle::AudioEventMarker marker;
    marker.AudioClipName = "Confirm";
    manager->OnMarkerEvent(marker);
    // A name with no mapping is dropped, so the list below holds just the first event.
    marker.AudioClipName = "NoSuchSound";
    manager->OnMarkerEvent(marker);
    EXPECT_EQ(posted, std::vector<std::string>{"Play_UI_Confirm"});
    Engine::FrameLoop::Reset();
    audio.Shutdown();
}

} // namespace
} // namespace Tandor
