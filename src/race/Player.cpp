/*
 * Answers questions about a racer by looking through its borrowed car, so a player without a car
 * gets null from the lookups and does not count as human.
 */
#include "race/Player.h"

#include "race/rules/RaceBehaviour.h"
#include "race/vehicle/Vehicle.h"
#include "race/vehicle/VehicleController.h"

#include <typeinfo>

namespace Tandor {

RaceBehaviour* Player::Behaviour() const {
    return Vehicle ? Vehicle->Behaviour() : nullptr;
}

Engine::Transform* Player::Transform() const {
    return Vehicle ? &Vehicle->GetTransform() : nullptr;
}

VehicleController* Player::Controller() const {
    return Vehicle && Vehicle->_controller ? Vehicle->_controller.TryGet() : nullptr;
}

VehicleEffectsPart* Player::Effects() const {
    return Vehicle ? Vehicle->Effects() : nullptr;
}

bool Player::IsHuman() const {
    const RaceBehaviour* behaviour = Behaviour();
    // typeid compares the exact dynamic type, so a class derived from HumanRaceBehaviour would not
    // count.
    return behaviour != nullptr && typeid(*behaviour) == typeid(HumanRaceBehaviour);
}

} // namespace Tandor
