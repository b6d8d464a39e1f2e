/// Holds a finger on its element while any of its keys or gamepad buttons is held, so a desktop
/// player presses touch controls from the keyboard. The finger is a real one of the input state,
/// seen by everything that reads touches. It is not put down while the element's selectable or a
/// group above it is not interactable: a disabled button stays disabled.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/ui/KeyNames.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Input;

class KeyFinger : public Component {
public:
    std::vector<KeyCode> Keys;
    std::vector<GamepadButton> Buttons;

    bool Holding() const { return mHolding; }

    /// Puts down, moves or lifts every key finger's touch; the input module calls it each frame.
    static void UpdateAll(Input& input);

    static void Describe(FieldTable<KeyFinger>& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Wanted(const Input& input) const;
    bool Allowed() const;
    void Lift(Input& input);

    bool mHolding = false;
    int64_t mSource = 0; ///< The finger id this element uses with the input state.
    int mFingerId = -1;  ///< The id the input state gave that finger.
    Input* mHeldIn = nullptr;
    Vector2 mCentre; ///< Pixels, where the finger was last put.
    static inline std::vector<KeyFinger*> sAll;
    static inline int64_t sNextSource = 0;
};

} // namespace Engine
