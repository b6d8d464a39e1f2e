/*
 * Turns each frame's unscaled time into a coloured rate, and adds a line of frame times when a
 * source supplies them.
 */
#include "screens/race/FPSLabel.h"

#include "engine/core/Mathf.h"
#include "engine/scene/Time.h"
#include "screens/widgets/LocalisedText.h"

#include <cmath>

namespace Tandor {

int FPSLabel::FramesPerSecond(float unscaledDeltaTime) {
    // The negated test also catches NaN, which gives 0 just as zero and negative times do.
    if (!(unscaledDeltaTime > 0)) return 0;
    return Engine::Mathf::RoundToInt(1.0f / unscaledDeltaTime);
}

Engine::Color FPSLabel::ColourFor(int fps, float timeScale) const {
    // A stopped game is red whatever its rate. With the default limits, 26 is white, 25 and 21 are
    // yellow, and 20 is red.
    if (timeScale <= 0) return Engine::Color::Red();
    if (fps > _fpsWarn) return Engine::Color::White();
    if (fps > _fpsError) return Engine::Color{1, 0.9f, 0.1f, 1};
    return Engine::Color::Red();
}

void FPSLabel::Update() {
    int fps = FramesPerSecond(Engine::Time::UnscaledDeltaTime());
    float scale = Engine::Time::TimeScale();
    if (_fpsText) {
        if (scale != 1)
            _fpsText->SetText(FPSTimeScaleString, static_cast<float>(fps), scale);
        else
            _fpsText->SetText(FPSString, static_cast<float>(fps));
        _fpsText->TintColor = ColourFor(fps, scale);
    }
    if (!_timingText) return;
    float cpu = 0, gpu = 0;
    if (ShowFrameTimings && FrameTimings && FrameTimings(cpu, gpu)) {
        // When timings stop, the old figures are cleared once; the check for empty text avoids
        // setting it again every frame.
        _timingText->SetText(TimingString, cpu, gpu);
    } else if (!_timingText->Formatted().empty()) {
        _timingText->SetText(std::string_view{});
    }
}

void FPSLabel::Describe(Engine::FieldTable<FPSLabel>& fields) {
    fields.Add("_fpsWarn", &FPSLabel::_fpsWarn);
    fields.Add("_fpsError", &FPSLabel::_fpsError);
    fields.Add("_fpsText", &FPSLabel::_fpsText);
    fields.Add("_timingText", &FPSLabel::_timingText);
}

} // namespace Tandor
