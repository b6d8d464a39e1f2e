/*
 * Fills the tables that pair key and gamepad button names with their enum values. Named keys are
 * added one at a time, while digits, letters, function keys and gamepad buttons come from loops
 * that compute the enum value by counting. Those loops depend on the order of the enums, so
 * reordering KeyCode or GamepadButton could attach names to the wrong values without a compile
 * error.
 */
#include "engine/ui/KeyNames.h"

#include <string>

namespace Engine {

void DescribeEnum(EnumTable<KeyCode>& values) {
    values.Add("None", KeyCode::None);
    values.Add("Backspace", KeyCode::Backspace);
    values.Add("Tab", KeyCode::Tab);
    values.Add("Return", KeyCode::Return);
    values.Add("Escape", KeyCode::Escape);
    values.Add("Space", KeyCode::Space);
    values.Add("Quote", KeyCode::Quote);
    values.Add("Comma", KeyCode::Comma);
    values.Add("Minus", KeyCode::Minus);
    values.Add("Period", KeyCode::Period);
    values.Add("Slash", KeyCode::Slash);
    // Needs Alpha0 to Alpha9 to be consecutive: digit 7 gives the name Alpha7 and the value Alpha0
    // + 7.
    for (int digit = 0; digit <= 9; ++digit)
        values.Add("Alpha" + std::to_string(digit),
                   static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit));
    values.Add("Semicolon", KeyCode::Semicolon);
    values.Add("Equals", KeyCode::Equals);
    values.Add("LeftBracket", KeyCode::LeftBracket);
    values.Add("Backslash", KeyCode::Backslash);
    values.Add("RightBracket", KeyCode::RightBracket);
    values.Add("BackQuote", KeyCode::BackQuote);
    // The letters must run on from KeyCode::A without gaps; 'C' is A + 2.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        values.Add(std::string(1, letter),
                   static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter - 'A')));
    values.Add("Delete", KeyCode::Delete);
    values.Add("UpArrow", KeyCode::UpArrow);
    values.Add("DownArrow", KeyCode::DownArrow);
    values.Add("RightArrow", KeyCode::RightArrow);
    values.Add("LeftArrow", KeyCode::LeftArrow);
    values.Add("Insert", KeyCode::Insert);
    values.Add("Home", KeyCode::Home);
    values.Add("End", KeyCode::End);
    values.Add("PageUp", KeyCode::PageUp);
    values.Add("PageDown", KeyCode::PageDown);
    // Counts from 1, hence the - 1: F5 is F1 + 4.
    for (int f = 1; f <= 12; ++f)
        values.Add("F" + std::to_string(f), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1));
    values.Add("RightShift", KeyCode::RightShift);
    values.Add("LeftShift", KeyCode::LeftShift);
    values.Add("RightControl", KeyCode::RightControl);
    values.Add("LeftControl", KeyCode::LeftControl);
    values.Add("RightAlt", KeyCode::RightAlt);
    values.Add("LeftAlt", KeyCode::LeftAlt);
}

void DescribeEnum(EnumTable<GamepadButton>& values) {
    // Position is the value: index 11, DpadUp, must be 11 in the enum. There are 15 names, so a
    // button added before Count needs a name here at the same position.
    const char* names[] = {"A",
                           "B",
                           "X",
                           "Y",
                           "Back",
                           "Guide",
                           "Start",
                           "LeftStick",
                           "RightStick",
                           "LeftShoulder",
                           "RightShoulder",
                           "DpadUp",
                           "DpadDown",
                           "DpadLeft",
                           "DpadRight"};
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
        values.Add(names[i], static_cast<GamepadButton>(i));
}

} // namespace Engine
