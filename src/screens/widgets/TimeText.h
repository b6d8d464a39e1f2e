/// Shows a time span in a language's own separators ("01:23.45", "1h 23m", "1 hour 23 minutes"),
/// written digit by digit into a buffer made once, so that a running clock costs no allocation.
#pragma once

#include "engine/core/TimeSpan.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIView.h"
#include "screens/widgets/ILocalisationTable.h"

#include <string>
#include <vector>

namespace Tandor {

class TimeText : public Engine::Label, public ILocalisationComponent, public Vantle::IUIViewComponent {
public:
    enum class SeparatorStyle { Colon, Dhmsf, DhmsfLong };
    enum class Sign { None, NegativeOnly, Both };
    enum class Digit : int { None = 0, Days = 1, Hours = 2, Minutes = 4, Seconds = 8, Millis = 16, All = 31 };

    struct DigitPresentation {
        std::string Prefix = "<mspace=0.5em>";
        std::string Postfix = "</mspace>";
        int MinDigits = 2;
        std::string Seperator = ":";
        std::string PluralSeperator = ":";
        static void Describe(Engine::FieldTable<DigitPresentation>& fields);
    };

    static constexpr int Ascii0Offset = 48;
    static constexpr double DayMillis = 86'400'000, HourMillis = 3'600'000, MinuteMillis = 60'000,
                            SecondMillis = 1'000;

    int _maximumlength = 256; ///< Characters, terminator included.
    SeparatorStyle _separatorStyle = SeparatorStyle::Colon;
    Sign _sign = Sign::None;
    int _digits = int(Digit::All); ///< Digit flags.
    DigitPresentation _daysPresentation, _hoursPresentation, _minutesPresentation, _secondsPresentation,
        _millisPresentation;
    bool _round = false; ///< Round, else truncate, when dropping precision.

    int MaximumLength() const { return _maximumlength; }
    bool HasFlag(Digit flag) const { return (_digits & int(flag)) == int(flag); }
    bool IsDirty() const { return mIsDirty; }
    void SetIsDirty(bool dirty) { mIsDirty = dirty; }
    Engine::TimeSpan TargetTimeSpan() const { return mTargetTimeSpan; }
    void SetTargetTimeSpan(Engine::TimeSpan span) {
        mTargetTimeSpan = span;
        mBlank = false;
        mIsDirty = true;
    }

    bool IsLocalised() const override { return mIsLocalised; }
    void SetIsLocalised(bool localised) override { mIsLocalised = localised; }
    void Localise(const ILocalisationTable& table) override;

    bool ComponentEnabled() const override { return mComponentEnabled; }
    void EnableComponent() override { mComponentEnabled = true; }
    void DisableComponent() override { mComponentEnabled = false; }

    /// Formats now. No allocation once the buffer exists.
    void SetTime(Engine::TimeSpan span);
    /// Shows no time at all (a time there is not) until the next SetTime or target; a
    /// localisation pass leaves it empty.
    void ShowNoTime();
    /// The characters before the terminator.
    std::u16string_view Formatted() const;

    static void Describe(Engine::FieldTable<TimeText>& fields);

protected:
    void OnEnable() override;
    void Update() override;
    /// The span as the milliseconds it shows, after dropping what the shown units cannot hold.
    double Quantise(Engine::TimeSpan span) const;

private:
    void Put(char16_t c, int& writeIndex);
    void PutText(const std::u16string& text, int& writeIndex);
    void PutDigits(double value, const DigitPresentation& presentation, bool millis, int& writeIndex);
    void PutSeparator(double value, const DigitPresentation& presentation, int& writeIndex);
    const std::u16string& Wide(const std::string& text);

    bool mIsDirty = true;
    bool mBlank = false;
    Engine::TimeSpan mTargetTimeSpan = Engine::TimeSpan::Zero();
    std::vector<char16_t> mChars;
    bool mComponentEnabled = true;
    bool mIsLocalised = false;
    /// UTF-16 forms of the presentations' texts, made at localisation rather than per frame.
    std::vector<std::pair<std::string, std::u16string>> mWide;
};

void DescribeEnum(Engine::EnumTable<TimeText::SeparatorStyle>& values);
void DescribeEnum(Engine::EnumTable<TimeText::Sign>& values);

} // namespace Tandor
