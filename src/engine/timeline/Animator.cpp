/*
 * Keeps a current clip with a time in seconds and poses the object from the two. Play chooses both
 * and samples at once; TickAll later has each listed animator Advance, which moves the time and
 * samples again. OnEnable and OnDisable maintain the shared list, and the tick depth tells
 * OnDisable whether that list is being walked.
 */
#include "engine/timeline/Animator.h"

#include "engine/core/Log.h"
#include "engine/scene/LogException.h"

#include <fmt/format.h>

namespace Engine {

namespace {

std::vector<Animator*> sLive;
int sTickDepth = 0;

} // namespace

void Animator::Describe(FieldTable<Animator>& fields) {
    if constexpr (FieldDetail::WeakHandle<Handle<AnimationClip>>) fields.Add("Clips", &Animator::Clips);
    fields.Add("Speed", &Animator::Speed);
}

bool Animator::Play(std::string_view clipName, int layer, float normalizedTime) {
    if (layer != 0) {
        Log::Warning(fmt::format("Animator on '{}' has only layer 0, not {}", GetSceneObject().Name, layer));
        return false;
    }
    for (const Handle<AnimationClip>& clip : Clips) {
        const AnimationClip* found = clip.TryGet();
        if (!found || found->Name != clipName) continue;
        mCurrent = clip;
        mTime = std::isfinite(normalizedTime) ? double(normalizedTime) * found->Length() : 0;
        found->Sample(GetSceneObject(), mTime);
        return true;
    }
    return false;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = mCurrent.TryGet();
    if (!clip || clip->Length() <= 0) return 0;
    // A looping clip is not wrapped here, so 5 seconds into a 2-second clip reads 2.5.
    return static_cast<float>(mTime / clip->Length());
}

void Animator::Advance(double deltaTime) {
    const AnimationClip* clip = mCurrent.TryGet();
    if (!clip || Speed == 0 || !std::isfinite(deltaTime)) return;
    mTime += deltaTime * Speed;
    // A looping time may grow past the length or below zero, since Sample wraps its own copy.
    if (!clip->Loop) mTime = std::clamp(mTime, 0.0, clip->Length());
    clip->Sample(GetSceneObject(), mTime);
}

void Animator::OnEnable() {
    sLive.push_back(this);
}

void Animator::OnDisable() {
    auto found = std::find(sLive.begin(), sLive.end(), this);
    if (found == sLive.end()) return;
    // During a walk the slot is only emptied, which keeps the indexes of the others; the outermost
    // TickAll sweeps the empty slots.
    if (sTickDepth > 0)
        *found = nullptr;
    else
        sLive.erase(found);
}

void Animator::TickAll(double deltaTime) {
    ++sTickDepth;
    // Animators enabled during the walk land past this count and wait for the next tick.
    const size_t count = sLive.size();
    for (size_t i = 0; i < count && i < sLive.size(); ++i) {
        Animator* animator = sLive[i];
        if (!animator || animator->IsDestroyed()) continue;
        // Caught per animator, so one failure neither skips the rest nor leaves the depth raised.
        try {
            animator->Advance(deltaTime);
        } catch (...) {
            detail::LogException("animating '" + animator->GetSceneObject().Name + "'",
                                 std::current_exception());
        }
    }
    if (--sTickDepth == 0) std::erase(sLive, nullptr);
}

} // namespace Engine
