/*
 * Decides when a probe needs capturing, which cubemap and face to draw, and what renderers may
 * reflect. Texture stays empty until MarkCaptured has been called, unless the mode is Custom.
 */
#include "engine/render/components/ReflectionProbe.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

std::shared_ptr<Cubemap> ReflectionProbe::Texture() const {
    if (Mode == Modes::Custom) return CustomBakedTexture;
    return mCapturedOnce ? mCubemap : nullptr;
}

bool ReflectionProbe::NeedsCapture() const {
    if (Mode == Modes::Custom) return false;
    if (Mode == Modes::Realtime && RefreshMode == RefreshModes::EveryFrame) return true;
    // A probe that refreshes on awake captures with the first frame that draws it.
    return mCaptureRequested || (RefreshMode == RefreshModes::OnAwake && !mCapturedOnce);
}

Cubemap& ReflectionProbe::CaptureTarget(int resolution) {
    resolution = std::clamp(resolution, 8, 1024);
    // Reused while the size matches, so repeated captures do not allocate; the size compared is
    // the clamped one.
    if (!mCubemap || mCubemap->Size() != resolution) {
        mCubemap = std::make_shared<Cubemap>(resolution);
        mCubemap->Name = GetSceneObject().Name;
    }
    return *mCubemap;
}

int ReflectionProbe::NextFace() {
    if (TimeSlicingMode != TimeSlicingModes::IndividualFaces || !mCapturedOnce) return -1;
    int face = mNextFace;
    // Faces cycle 0 to 5 and back to 0, one per call.
    mNextFace = (mNextFace + 1) % 6;
    return face;
}

Bounds ReflectionProbe::WorldBounds() const {
    return Bounds(GetTransform().Position(), Size);
}

} // namespace Engine
