/// How hard and how long the track's boost pads push a car.
#pragma once

#include "engine/scene/Asset.h"

namespace Tandor {

// Holds the tuning of three boost strengths, each as a gain in km/h and a duration in seconds, and
// ties every field to a stored name after the base asset's own fields. The push follows from the
// pair: spread evenly, 100 km/h over 1 second is about 27.8 m/s per second, and doubling the
// length halves the push while the total gain stays the same.
class RaceBehaviourSettings : public Engine::Asset {
public:
    float BoostLowVelocityChangeKPH = 100;
    float BoostLowLengthSeconds = 1;
    float BoostMedVelocityChangeKPH = 150;
    float BoostMedLengthSeconds = 1;
    float BoostHighVelocityChangeKPH = 250;
    float BoostHighLengthSeconds = 1;
    float BoostPenaltyForce = -2000; ///< Kept with the data; nothing pushes back with it.

    static void Describe(Engine::FieldTable<RaceBehaviourSettings>& fields) {
        fields.Base<Engine::Asset>();
        fields.Add("BoostLowVelocityChangeKPH", &RaceBehaviourSettings::BoostLowVelocityChangeKPH);
        fields.Add("BoostLowLengthSeconds", &RaceBehaviourSettings::BoostLowLengthSeconds);
        fields.Add("BoostMedVelocityChangeKPH", &RaceBehaviourSettings::BoostMedVelocityChangeKPH);
        fields.Add("BoostMedLengthSeconds", &RaceBehaviourSettings::BoostMedLengthSeconds);
        fields.Add("BoostHighVelocityChangeKPH", &RaceBehaviourSettings::BoostHighVelocityChangeKPH);
        fields.Add("BoostHighLengthSeconds", &RaceBehaviourSettings::BoostHighLengthSeconds);
        fields.Add("BoostPenaltyForce", &RaceBehaviourSettings::BoostPenaltyForce);
    }
};

} // namespace Tandor
