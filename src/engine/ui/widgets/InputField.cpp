/*
 * Edits UTF-16 text from the keyboard while the field is selected. A click only asks the input
 * module for selection; OnSelect starts the edit and OnDeselect ends it, so keys that finish the
 * edit work by clearing the selection. In between, Update feeds typed UTF-8 to Append and
 * Backspace to DeleteLast. Changes to the text go through RefreshLabels, which rebuilds the shown
 * copy with its caret and leaves mText free of it.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/core/Utf.h"
#include "engine/platform/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIInputModule.h"
#include "engine/ui/UISystem.h"

#include <cmath>

namespace Engine {

void InputField::SetText(std::u16string_view text, bool notify) {
    if (CharacterLimit > 0 && text.size() > static_cast<size_t>(CharacterLimit)) {
        text = text.substr(0, static_cast<size_t>(CharacterLimit));
        // Never cut a surrogate pair in half.
        if (!text.empty() && text.back() >= 0xD800 && text.back() <= 0xDBFF) text.remove_suffix(1);
    }
    // Setting the same text again, compared after the cut, raises no event.
    if (text == std::u16string_view(mText)) return;
    mText.assign(text.begin(), text.end());
    RefreshLabels();
    if (notify) ValueChanged.Invoke(mText);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) UISystem::Main().Input().SetSelected(&GetSceneObject());
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (!IsInteractable()) return;
    mEditing = true;
    // The blink is timed from here, so the caret is visible as soon as editing starts.
    mEditStart = Time::UnscaledSeconds();
    RefreshLabels();
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    if (mEditing) EndEdit();
}

void InputField::EndEdit() {
    // Cleared before the refresh, so that the caret goes and the placeholder can return.
    mEditing = false;
    RefreshLabels();
    EditEnded.Invoke(mText);
}

void InputField::Append(std::string_view utf8) {
    size_t offset = 0;
    bool changed = false;
    while (offset < utf8.size()) {
        std::optional<char32_t> cp = Utf::NextCodePoint(utf8, offset);
        if (!cp) {
            ++offset; // skip a bad byte
            continue;
        }
        if (*cp < 0x20 || *cp == 0x7F) continue; // control characters are keys, not text
        size_t units = *cp > 0xFFFF ? 2 : 1;
        // A character that does not fit whole ends the input: with a limit of 5 and 4 units held,
        // one needing a pair is dropped along with the rest.
        if (CharacterLimit > 0 && mText.size() + units > static_cast<size_t>(CharacterLimit)) break;
        if (units == 2) {
            // Splits into a surrogate pair: U+1F600 leaves 0xF600, whose top bits give 0xD83D and
            // low ten bits 0xDE00.
            char32_t v = *cp - 0x10000;
            mText.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            mText.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            mText.push_back(static_cast<char16_t>(*cp));
        }
        changed = true;
    }
    // One event for the whole batch, however many characters came in.
    if (changed) {
        RefreshLabels();
        ValueChanged.Invoke(mText);
    }
}

void InputField::DeleteLast() {
    if (mText.empty()) return;
    char16_t last = mText.back();
    mText.pop_back();
    // A low surrogate takes its high half with it, so one press removes one code point.
    if (last >= 0xDC00 && last <= 0xDFFF && !mText.empty() && mText.back() >= 0xD800 &&
        mText.back() <= 0xDBFF)
        mText.pop_back();
    RefreshLabels();
    ValueChanged.Invoke(mText);
}

void InputField::Update() {
    Selectable::Update();
    if (!mEditing) return;
    // A field disabled during an edit gives up the selection.
    if (!IsInteractable()) {
        UISystem::Main().Input().SetSelected(nullptr);
        return;
    }
    Input& input = UISystem::Main().Input().Device();
    if (!input.InputString().empty()) Append(input.InputString());
    if (input.GetKeyDown(KeyCode::Backspace)) DeleteLast();
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Escape)) {
        UISystem::Main().Input().SetSelected(nullptr);
        return;
    }
    // Needed on frames without typing too, since this is what makes the caret blink.
    RefreshLabels();
}

void InputField::RefreshLabels() {
    if (Label* placeholder = Placeholder.TryGet())
        placeholder->GetSceneObject().SetActive(mText.empty() && !mEditing);
    Label* label = TextLabel.TryGet();
    if (!label) return;
    label->RichText = false;
    mShown.assign(mText);
    // With 0.5 seconds the caret shows for the first half of each second: at 1.2 the remainder is
    // 0.2, so it is on. Zero or less keeps it on throughout.
    bool caret =
        mEditing && (CaretBlinkSeconds <= 0 || std::fmod(Time::UnscaledSeconds() - mEditStart,
                                                         2.0 * CaretBlinkSeconds) < CaretBlinkSeconds);
    if (caret) mShown.push_back(u'|');
    label->SetText(std::u16string_view(mShown));
}

void InputField::Describe(FieldTable<InputField>& fields) {
    fields.Base<Selectable>();
    fields.Add("TextLabel", &InputField::TextLabel);
    fields.Add("Placeholder", &InputField::Placeholder);
    fields.Add("CharacterLimit", &InputField::CharacterLimit);
    fields.Add("CaretBlinkSeconds", &InputField::CaretBlinkSeconds);
}

} // namespace Engine
