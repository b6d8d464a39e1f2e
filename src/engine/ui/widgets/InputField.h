/// A one-line text field: pressing it takes the keyboard, typed text goes in up to a limit,
/// Backspace deletes, Return (or pressing elsewhere) ends the edit. What is typed is shown
/// literally, never read as rich-text tags.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/widgets/Selectable.h"

#include <string>
#include <string_view>

namespace Engine {

class Label;

class InputField : public Selectable {
public:
    Handle<Label> TextLabel;   ///< Shows the text and the caret.
    Handle<Label> Placeholder; ///< Shown while the text is empty.
    int CharacterLimit = 0;    ///< UTF-16 units; 0 is no limit.
    float CaretBlinkSeconds = 0.5f;

    Event<std::u16string_view> ValueChanged;
    Event<std::u16string_view> EditEnded;

    std::u16string_view Text() const { return mText; }
    void SetText(std::u16string_view text, bool notify = true);
    bool IsEditing() const { return mEditing; }

    void OnPointerClick(PointerEventData&) override;
    void OnSelect() override;
    void OnDeselect() override;

    static void Describe(FieldTable<InputField>& fields);

protected:
    void Update() override;

private:
    void Append(std::string_view utf8);
    void DeleteLast();
    void EndEdit();
    void RefreshLabels();

    std::u16string mText;
    std::u16string mShown; ///< Text plus caret, reused.
    bool mEditing = false;
    double mEditStart = 0;
};

} // namespace Engine
