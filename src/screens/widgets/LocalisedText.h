/// The text of every screen: shows a string id in the current language and writes up to eight
/// numbers into its placeholders ("{0}", "{1:0.00}", "{2:000}") straight into a fixed buffer, so that
/// timers, counters and ratings can change every frame without making text objects.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/ui/Label.h"
#include "screens/widgets/ILocalisationTable.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

void DescribeEnum(Engine::EnumTable<LocalisationRules>& values);

class LocalisedText : public Engine::Label, public ILocalisationComponent {
public:
    static constexpr int BufferLength = 256; ///< UTF-16 units, terminator included.
    static constexpr int MaxParameters = 8;

    /// Code hands over the text with SetLocalisedText(string); an empty id is then no error.
    bool ScriptedText = false;

    static constexpr const char* UnlocalisedStringPrefix = "<[XXX_";
    static constexpr const char* UnlocalisedStringPostfix = "_XXX]>";
    static constexpr const char* MissingString = "________";
    static constexpr const char* MissingStringPrefix = "#[XXX_";
    static constexpr const char* MissingStringPostfix = "_XXX]#";

    const std::string& StringId() const { return _stringId; }
    /// Takes effect at the next localisation pass over the view.
    void SetStringId(std::string id);
    LocalisationRules Rules() const { return _rules; }
    void SetRules(LocalisationRules rules) { _rules = rules; }

    bool IsLocalised() const override { return mIsLocalised; }
    void SetIsLocalised(bool localised) override { mIsLocalised = localised; }
    void Localise(const ILocalisationTable& table) override;

    /// A text the caller localised itself (a display name, a text built of several ids).
    void SetLocalisedText(std::string localisedString);
    /// Shows the stored text again with the current parameters.
    void SetLocalisedText();
    const std::string& LocalisedString() const { return mLocalisedText; }

    /// Re-renders only when the value changed and the text is localised.
    void SetParameter(float parameter, int index);
    /// Only the first eight values are used.
    void SetParameters(std::vector<float> parameters);
    const std::optional<std::vector<float>>& Parameters() const { return mParameters; }

    /// Formats `text` with its placeholders filled into the buffer and shows it. No allocation.
    void SetText(std::string_view text, float arg0, float arg1 = 0, float arg2 = 0, float arg3 = 0,
                 float arg4 = 0, float arg5 = 0, float arg6 = 0, float arg7 = 0);
    using Engine::Label::SetText;

    /// The formatted characters of the last SetText, up to its terminator.
    std::u16string_view Formatted() const;

    static void Describe(Engine::FieldTable<LocalisedText>& fields);

protected:
    void Awake() override;

private:
    void Put(char16_t c, int& writeIndex);
    void AddFloatToCharArray(float value, int padding, int precision, int& writeIndex);
    void AddIntegerToCharArray(uint64_t number, int padding, int& writeIndex);
    void ShowMarker(const char* prefix, const std::string& middle, const char* postfix);

    LocalisationRules _rules = LocalisationRules::None;
    std::string _stringId;
    std::optional<std::vector<float>> mParameters;
    bool mIsLocalised = false;
    std::string mLocalisedText;
    char16_t mDecimalSeperator = u'.';
    char16_t mThousandsSeperator = u' ';
    std::array<char16_t, BufferLength> mChars{};
};

} // namespace Tandor
