/// What a behaviour is told about the evaluation it takes part in.
#pragma once

namespace Engine {

struct FrameInfo {
    enum class EvaluationKind { Evaluate, Playback };

    double DeltaTime = 0; ///< Seconds of timeline time since the last evaluation; 0 for a one-off evaluate.
    float Weight = 1;     ///< The playable's own input weight in its mixer, 0 … 1.
    bool Seeked = false;  ///< Time jumped since the last evaluation rather than ran.
    EvaluationKind Evaluation = EvaluationKind::Evaluate;
};

} // namespace Engine
