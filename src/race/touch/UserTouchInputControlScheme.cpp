#include "race/touch/UserTouchInputControlScheme.h"

namespace Tandor {

void TouchRect::Describe(Engine::FieldTable<TouchRect>& fields) {
    fields.Add("x", &TouchRect::x);
    fields.Add("y", &TouchRect::y);
    fields.Add("width", &TouchRect::width);
    fields.Add("height", &TouchRect::height);
}

void UserTouchInputControlScheme::Describe(Engine::FieldTable<UserTouchInputControlScheme>& fields) {
    fields.Add("AutoAccelerate", &UserTouchInputControlScheme::AutoAccelerate);
    fields.Add("Left", &UserTouchInputControlScheme::Left);
    fields.Add("Right", &UserTouchInputControlScheme::Right);
    fields.Add("Brake", &UserTouchInputControlScheme::Brake);
    fields.Add("Accelerator", &UserTouchInputControlScheme::Accelerator);
}

} // namespace Tandor
