/*
 * Plays interface sounds by following views through their life. Once the view cache is attached, a
 * created view gets a loaded-listener; when it loads, its players that carry audio markers get a
 * marker listener, and a fired marker is looked up in the event map and posted on one lasting
 * sound object. Destroying a view undoes both steps. The cache, the players and the sound object
 * are held by handles and looked up again at each use, since they can go away before this asset
 * does.
 */
#include "race/vehicle/sound/SoundEventManager.h"

#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/PlayablesController.h"
#include "framework/ui/PlayablesMarkers.h"
#include "framework/ui/UIView.h"
#include "framework/ui/UIViewCache.h"

namespace Tandor {

void SoundEventManager::SoundMapping::Describe(Engine::FieldTable<SoundMapping>& fields) {
    fields.Add("Name", &SoundMapping::Name);
    fields.Add("Event", &SoundMapping::Event);
}

void SoundEventManager::Describe(Engine::FieldTable<SoundEventManager>& fields) {
    fields.Add("_banks", &SoundEventManager::_banks);
    fields.Add("_events", &SoundEventManager::_events);
}

SoundEventManager::~SoundEventManager() {
    Disable();
}

void SoundEventManager::Initialise(Vantle::UIViewCache* viewCache) {
    if (!mAudioObject) {
        Engine::SceneObject& object = Engine::SceneObject::Create("SoundEventManager");
        Engine::SceneManager::KeepAcrossLoads(object);
        Engine::AudioEmitter::Of(object);
        mAudioObject = &object;
    }
    // Must come before the new cache is stored: the listener ids belong to the old cache, and
    // Disable removes them from whichever cache is held at that moment.
    Disable();
    mUIViewCache = viewCache;
    Enable();
    if (Engine::AudioSystem* audio = Engine::AudioSystem::Current())
        for (const std::string& bank : _banks)
            audio->LoadBank(bank);
    // Rebuilt from scratch, so calling Initialise again does not report the old names as
    // duplicates. Within one list the first mapping wins: with "Click" mapped to A and then to B,
    // emplace refuses B, the error is logged and "Click" keeps posting A.
    mEventMap.clear();
    for (const SoundMapping& mapping : _events)
        if (!mEventMap.emplace(mapping.Name, mapping.Event).second)
            Engine::Log::Error("SoundEventManager '" + Name + "': the name '" + mapping.Name +
                               "' is mapped twice");
}

void SoundEventManager::Enable() {
    Vantle::UIViewCache* cache = mUIViewCache.TryGet();
    // A second call while enabled would register twice and overwrite the ids needed to remove the
    // first pair.
    if (!cache || mEnabled) return;
    mCreatedListener = cache->OnViewCreated.Add([this](Vantle::UIView& view) { ViewCreated(view); });
    mDestroyedListener =
        cache->OnViewWillBeDestroyed.Add([this](Vantle::UIView& view) { ViewWillBeDestroyed(view); });
    mEnabled = true;
}

void SoundEventManager::Disable() {
    if (!mEnabled) return;
    // Cleared even if the cache is already gone, as its listeners went with it; a later Enable can
    // then attach to a new one.
    mEnabled = false;
    if (Vantle::UIViewCache* cache = mUIViewCache.TryGet()) {
        cache->OnViewCreated.Remove(mCreatedListener);
        cache->OnViewWillBeDestroyed.Remove(mDestroyedListener);
    }
}

void SoundEventManager::ViewCreated(Vantle::UIView& view) {
    if (mLoadedListeners.count(&view)) return;
    mLoadedListeners[&view] =
        view.OnViewLoaded.Add(view, [this](Vantle::UIView& loaded) { ViewLoaded(loaded); });
}

void SoundEventManager::ViewLoaded(Vantle::UIView& view) {
    std::vector<Engine::Handle<Vantle::PlayablesController>> players;
    for (Vantle::PlayablesController* player :
         view.GetSceneObject().GetComponentsInChildren<Vantle::PlayablesController>(true)) {
        if (!player->HasMarkerOfType<Vantle::AudioEventMarker>()) continue;
        // One listener per owner and marker type, so a view loaded twice is still heard once.
        player->AddListener<Vantle::AudioEventMarker>(
            this, [this](const Vantle::AudioEventMarker& marker) { OnMarkerEvent(marker); });
        // Remembered so the listener can be taken off when the view goes; views without audio
        // markers get no entry.
        players.emplace_back(player);
    }
    if (!players.empty()) mViewSubscriptions[view.UniqueId()] = std::move(players);
}

void SoundEventManager::ViewWillBeDestroyed(Vantle::UIView& view) {
    auto at = mViewSubscriptions.find(view.UniqueId());
    if (at != mViewSubscriptions.end()) {
        for (const auto& handle : at->second)
            if (Vantle::PlayablesController* player = handle.TryGet())
                player->RemoveListener<Vantle::AudioEventMarker>(this);
        mViewSubscriptions.erase(at);
    }
    auto listener = mLoadedListeners.find(&view);
    if (listener != mLoadedListeners.end()) {
        view.OnViewLoaded.Remove(listener->second);
        // This map is keyed by address, so the entry has to go with the view: a later view at the
        // same address would otherwise be taken for a known one in ViewCreated and stay silent.
        mLoadedListeners.erase(listener);
    }
}

void SoundEventManager::OnMarkerEvent(const Vantle::AudioEventMarker& marker) {
    auto at = mEventMap.find(marker.AudioClipName);
    if (at == mEventMap.end()) return;
    if (Engine::SceneObject* object = mAudioObject.TryGet())
        Engine::AudioEmitter::Of(*object).PostEvent(at->second);
}

} // namespace Tandor
