/// Plays a sequence of pictures into a material's texture at a frame rate: an animated screen
/// or billboard. Switched off (disabled), it stops advancing and keeps its current frame.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/components/ActiveList.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class VideoPlayer : public Component {
public:
    std::vector<std::shared_ptr<Texture>> Frames;
    float FrameRate = 12.0f; ///< Frames per second; 0 or less holds the current frame.
    bool IsLooping = true;
    bool PlayOnAwake = true;
    /// The material whose texture property shows the video.
    std::shared_ptr<Material> TargetMaterial;
    std::string TargetMaterialProperty = "_MainTex";

    void Play() { mPlaying = true; }
    void Pause() { mPlaying = false; }
    void Stop();
    bool IsPlaying() const { return mPlaying && IsActiveAndEnabled(); }
    int FrameIndex() const { return mFrame; }
    double Time() const { return mTime; }

    /// Advances by `deltaTime` seconds; nothing while paused, disabled or without frames.
    void Advance(float deltaTime);
    /// Advances every enabled, playing video player; the renderer calls it once per frame.
    static void AdvanceAll(float deltaTime);
    static const std::vector<VideoPlayer*>& All() { return ActiveList<VideoPlayer>::All(); }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { ActiveList<VideoPlayer>::Remove(this); }
    void OnDestroy() override { ActiveList<VideoPlayer>::Remove(this); }

private:
    void ShowFrame();
    bool mPlaying = false;
    double mTime = 0;
    int mFrame = 0;
};

} // namespace Engine
