/// Captures the scene around a point into a cubemap that renderers inside its box reflect:
/// once (a static probe, or a cubemap given as data) or again every frame (a real-time probe).
#pragma once

#include "engine/render/Texture.h"
#include "engine/render/components/ActiveList.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Engine {

class ReflectionProbe : public Component {
public:
    enum class Modes { Baked, Realtime, Custom };
    enum class RefreshModes { OnAwake, EveryFrame, ViaScripting };
    enum class TimeSlicingModes { AllFacesAtOnce, IndividualFaces, NoTimeSlicing };

    Modes Mode = Modes::Baked;
    RefreshModes RefreshMode = RefreshModes::OnAwake;
    TimeSlicingModes TimeSlicingMode = TimeSlicingModes::NoTimeSlicing;
    int Resolution = 64; ///< Texels per face; the quality level may lower it.
    float NearClipPlane = 0.3f;
    float FarClipPlane = 200.0f;
    float ShadowDistance = 80.0f; ///< Metres; kept for tiers, probes draw without shadows.
    int CullingMask = -1;         ///< Layers it captures.
    float Intensity = 1.0f;
    Vector3 Size{20, 20, 20}; ///< The box (centred on the probe) whose renderers use it.
    int Importance = 1;       ///< The higher wins where boxes overlap.
    /// The cubemap used as is in Custom mode.
    std::shared_ptr<Cubemap> CustomBakedTexture;

    /// The cubemap renderers reflect now; none until it has been captured (or given).
    std::shared_ptr<Cubemap> Texture() const;
    /// Asks for a capture with the next rendered frame (any mode but Custom).
    void RenderProbe() { mCaptureRequested = true; }
    /// True when the next frame should capture it; cleared once captured.
    bool NeedsCapture() const;
    /// The cubemap to draw into, made at the resolution asked.
    Cubemap& CaptureTarget(int resolution);
    void MarkCaptured() { mCaptureRequested = false, mCapturedOnce = true; }
    /// The face to draw this frame when slicing one face per frame, else −1 for all six. The
    /// first capture always draws all six, so the probe never shows an unfinished cubemap.
    int NextFace();

    Bounds WorldBounds() const;

    static const std::vector<ReflectionProbe*>& All() { return ActiveList<ReflectionProbe>::All(); }

protected:
    void OnEnable() override { ActiveList<ReflectionProbe>::Add(this); }
    void OnDisable() override { ActiveList<ReflectionProbe>::Remove(this); }
    void OnDestroy() override { ActiveList<ReflectionProbe>::Remove(this); }

private:
    std::shared_ptr<Cubemap> mCubemap;
    bool mCaptureRequested = false;
    bool mCapturedOnce = false;
    int mNextFace = 0;
};

} // namespace Engine
