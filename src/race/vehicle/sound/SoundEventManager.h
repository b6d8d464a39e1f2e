/// Loads the game's sound banks at start-up and gives the screens' animations a voice: every audio
/// marker in a loaded view's timelines posts the sound event mapped to the marker's name.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Vantle {
class AudioEventMarker;
class PlayablesController;
class UIView;
class UIViewCache;
} // namespace Vantle

namespace Tandor {

class SoundEventManager : public Engine::Asset {
public:
    struct SoundMapping {
        std::string Name;  ///< The marker's name; unique in the asset.
        std::string Event; ///< The event posted, as the banks name it.

        static void Describe(Engine::FieldTable<SoundMapping>& fields);
    };

    std::vector<std::string> _banks; ///< Loaded in order at start-up.
    std::vector<SoundMapping> _events;

    SoundEventManager() = default;
    SoundEventManager(const SoundEventManager&) = delete;
    SoundEventManager& operator=(const SoundEventManager&) = delete;
    ~SoundEventManager() override;

    /// Once, when the first screen's assets are ready: makes the sound object, listens to the view
    /// cache, loads the banks and fills the event map.
    void Initialise(Vantle::UIViewCache* viewCache);
    /// Listening to the view cache (each only while a cache is known).
    void Enable();
    void Disable();
    /// Posts the sound of one audio marker; an unmapped name is silent.
    void OnMarkerEvent(const Vantle::AudioEventMarker& marker);

    /// The object UI sounds are posted on; it survives scene loads.
    Engine::SceneObject* AudioObject() const { return mAudioObject.TryGet(); }
    /// Views with audio markers now listened to, by unique id.
    size_t SubscribedViewCount() const { return mViewSubscriptions.size(); }

    static void Describe(Engine::FieldTable<SoundEventManager>& fields);

private:
    void ViewCreated(Vantle::UIView& view);
    void ViewLoaded(Vantle::UIView& view);
    void ViewWillBeDestroyed(Vantle::UIView& view);

    std::map<std::string, std::string, std::less<>> mEventMap;
    std::map<std::string, std::vector<Engine::Handle<Vantle::PlayablesController>>> mViewSubscriptions;
    std::map<const Vantle::UIView*, uint64_t> mLoadedListeners;
    Engine::Handle<Vantle::UIViewCache> mUIViewCache;
    Engine::Handle<Engine::SceneObject> mAudioObject;
    uint64_t mCreatedListener = 0, mDestroyedListener = 0;
    bool mEnabled = false;
};

} // namespace Tandor
