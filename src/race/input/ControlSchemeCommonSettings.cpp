/*
 * Registers the steering settings in a field table under fixed names, the base asset's fields
 * first. Each name is paired with a member pointer and holds no value itself.
 */
#include "race/input/ControlSchemeCommonSettings.h"

namespace Tandor {

void ControlSchemeCommonSettings::Describe(Engine::FieldTable<ControlSchemeCommonSettings>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("SteeringTimeToAngleLookup", &ControlSchemeCommonSettings::SteeringTimeToAngleLookup);
    fields.Add("DriftSteeringTimeToAngleLookup",
               &ControlSchemeCommonSettings::DriftSteeringTimeToAngleLookup);
    // A duration added to the class also needs a row here, or the table does not know it.
    fields.Add("TimeToFullLock", &ControlSchemeCommonSettings::TimeToFullLock);
    fields.Add("TimeToRelease", &ControlSchemeCommonSettings::TimeToRelease);
    fields.Add("DriftTimeToFullLock", &ControlSchemeCommonSettings::DriftTimeToFullLock);
    fields.Add("DriftTimeToRelease", &ControlSchemeCommonSettings::DriftTimeToRelease);
    fields.Add("BrakeCancelsAutoAccelerateThreshold",
               &ControlSchemeCommonSettings::BrakeCancelsAutoAccelerateThreshold);
}

} // namespace Tandor
