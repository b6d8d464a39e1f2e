/*
 * Turns playing time into a picture index and puts that picture into the target material.
 */
#include "engine/render/components/VideoPlayer.h"

namespace Engine {

void VideoPlayer::OnEnable() {
    ActiveList<VideoPlayer>::Add(this);
    ShowFrame();
}

void VideoPlayer::Start() {
    if (PlayOnAwake) mPlaying = true;
}

void VideoPlayer::Stop() {
    mPlaying = false;
    mTime = 0;
    mFrame = 0;
    ShowFrame();
}

void VideoPlayer::Advance(float deltaTime) {
    if (!IsPlaying() || Frames.empty() || FrameRate <= 0 || !(deltaTime > 0)) return;
    mTime += deltaTime;
    // Taken from total time, so rounding does not build up: 0.5 s at 12 frames per second is frame
    // 6, which a looping clip of 4 shows as 2.
    auto frame = static_cast<long long>(std::floor(mTime * FrameRate));
    int count = int(Frames.size());
    if (frame >= count && !IsLooping) {
        mFrame = count - 1;
        mPlaying = false;
    } else {
        mFrame = int(frame % count);
    }
    ShowFrame();
}

void VideoPlayer::AdvanceAll(float deltaTime) {
    for (VideoPlayer* player : std::vector<VideoPlayer*>(All()))
        player->Advance(deltaTime);
}

void VideoPlayer::ShowFrame() {
    if (!TargetMaterial || Frames.empty()) return;
    // Frames is public and may have shrunk since mFrame was set.
    int index = std::clamp(mFrame, 0, int(Frames.size()) - 1);
    TargetMaterial->SetTexture(TargetMaterialProperty, Frames[index]);
}

} // namespace Engine
