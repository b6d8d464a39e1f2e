/*
 * Turns a time span into text in a fixed character buffer and hands the result to the base label.
 * A new target or a localisation pass only marks the widget dirty, and the next Update calls
 * SetTime, which can also be called directly. SetTime first cuts the span to the precision shown,
 * then writes sign, digits and separators from left to right through one shared write index. The
 * separators come from Localise, which fills them in by style, and their UTF-16 forms are kept in
 * a small cache.
 */
#include "screens/widgets/TimeText.h"

#include "engine/core/Mathf.h"
#include "engine/core/Utf.h"
#include "engine/scene/SceneObject.h"
#include "framework/Logger.h"

#include <cmath>

namespace Tandor {

namespace {

/// A whole number of units by the widget's rule: to nearest with ties to even, or toward zero.
int64_t WholeTicks(int64_t ticks, int64_t unit, bool round) {
    // Division truncates toward zero, so q and r carry the sign of ticks. With unit 10 and
    // rounding on, 25 is a tie with q = 2 and stays 20, while 35 has q = 3 and becomes 40.
    int64_t q = ticks / unit, r = ticks % unit;
    if (round) {
        int64_t twice = 2 * (r < 0 ? -r : r);
        // The direction comes from ticks and not from q, because q may be 0: -7 with unit 10 has
        // to become -10.
        int64_t dir = ticks < 0 ? -1 : 1;
        if (twice > unit || (twice == unit && (q % 2 != 0))) q += dir;
    }
    return q * unit;
}

} // namespace

// The buffer is remade only when the configured length has changed, and it keeps at least one slot
// so that the terminator has a place even for a length of zero or less.
void TimeText::OnEnable() {
    if (mChars.size() != size_t(_maximumlength > 1 ? _maximumlength : 1))
        mChars.assign(size_t(_maximumlength > 1 ? _maximumlength : 1), 0);
    Label::OnEnable();
}

void TimeText::Update() {
    Label::Update();
    // While the component is disabled or blank the dirty flag stays set, so a target given
    // meanwhile is drawn once the component is enabled.
    if (mIsDirty && mComponentEnabled && !mBlank) SetTime(mTargetTimeSpan);
}

void TimeText::ShowNoTime() {
    mBlank = true;
    mIsDirty = false;
    SetText(std::u16string_view{});
}

void TimeText::Localise(const ILocalisationTable& table) {
    const LocalisationTimeFormat& f = table.TimeFormat();
    auto set = [](DigitPresentation& p, const std::string& one, const std::string& many) {
        p.Seperator = one;
        p.PluralSeperator = many;
    };
    // Colon style uses one text for singular and plural, and the seconds get the separator that
    // stands before the milliseconds. The long style is the one where the two forms come from
    // different fields.
    switch (_separatorStyle) {
    case SeparatorStyle::Colon:
        set(_daysPresentation, f.TimeSeperator, f.TimeSeperator);
        set(_hoursPresentation, f.TimeSeperator, f.TimeSeperator);
        set(_minutesPresentation, f.TimeSeperator, f.TimeSeperator);
        set(_secondsPresentation, f.TimeMillisecondSeperator, f.TimeMillisecondSeperator);
        set(_millisPresentation, "", "");
        break;
    case SeparatorStyle::Dhmsf:
        set(_daysPresentation, f.D, f.D);
        set(_hoursPresentation, f.H, f.H);
        set(_minutesPresentation, f.M, f.M);
        set(_secondsPresentation, f.S, f.S);
        set(_millisPresentation, f.MS, f.MS);
        break;
    case SeparatorStyle::DhmsfLong:
        set(_daysPresentation, f.Day, f.Days);
        set(_hoursPresentation, f.Hour, f.Hours);
        set(_minutesPresentation, f.Minute, f.Minutes);
        set(_secondsPresentation, f.Second, f.Seconds);
        set(_millisPresentation, f.Millisecond, f.Milliseconds);
        break;
    }
    // Entries are keyed by their text, so old ones would not be wrong, but they would pile up with
    // each change of language.
    mWide.clear();
    mIsLocalised = true;
    mIsDirty = true;
}

// The reference points into a vector that may grow on the next miss, so use it before calling Wide
// again, as PutText does.
const std::u16string& TimeText::Wide(const std::string& text) {
    for (const auto& [utf8, utf16] : mWide)
        if (utf8 == text) return utf16;
    mWide.emplace_back(text, Engine::Utf::Utf8ToUtf16(text));
    return mWide.back().second;
}

// Precision is dropped once, before any digit is written, so that a carry reaches the larger
// units: with rounding, 59.6 s shown in minutes and seconds becomes 1 minute 0 seconds.
double TimeText::Quantise(Engine::TimeSpan span) const {
    using Engine::TimeSpan;
    int64_t ticks = span.Ticks;
    if (HasFlag(Digit::Millis)) {
        int digits = _millisPresentation.MinDigits;
        digits = digits < 0 ? 0 : digits > 3 ? 3 : digits;
        // The unit is 10^(7 - digits) ticks: 10,000 for three digits and 100,000 for two.
        int64_t unit = 1;
        for (int i = 0; i < 7 - digits; ++i)
            unit *= 10;
        ticks = WholeTicks(ticks, unit, _round);
    } else {
        ticks = WholeTicks(ticks, TimeSpan::TicksPerSecond, _round);
        // Each step works on the result of the one before and the chain stops at the smallest unit
        // shown. With rounding and minutes as that unit, 89.6 s goes to 90 s and then, as a tie
        // with an odd quotient, to 2 minutes.
        if (!HasFlag(Digit::Seconds)) {
            ticks = WholeTicks(ticks, TimeSpan::TicksPerMinute, _round);
            if (!HasFlag(Digit::Minutes)) {
                ticks = WholeTicks(ticks, TimeSpan::TicksPerHour, _round);
                if (!HasFlag(Digit::Hours)) ticks = WholeTicks(ticks, TimeSpan::TicksPerDay, _round);
            }
        }
    }
    return double(ticks) / double(TimeSpan::TicksPerMillisecond);
}

void TimeText::Put(char16_t c, int& writeIndex) {
    if (writeIndex >= 0 && size_t(writeIndex) < mChars.size()) {
        mChars[size_t(writeIndex)] = c;
    } else {
        Vantle::Logger::LogError("UITime ({0}): String length exceeds specified maximum length {1}.",
                                 GetSceneObject().Name, _maximumlength);
    }
    // The index advances even when the character was dropped, which is how SetTime learns that the
    // text ran over.
    ++writeIndex;
}

void TimeText::PutText(const std::u16string& text, int& writeIndex) {
    for (char16_t c : text)
        Put(c, writeIndex);
}

void TimeText::PutDigits(double value, const DigitPresentation& presentation, bool millis, int& writeIndex) {
    // Prefix and postfix take buffer slots as well: the default tags cost 23 characters for each
    // unit shown.
    PutText(Wide(presentation.Prefix), writeIndex);
    double v = std::fabs(value);
    int count = 0;
    // Zero counts no digits here, so it is MinDigits that makes it show as "00", or as nothing
    // when MinDigits is 0.
    for (double w = std::trunc(v); w >= 1; w = std::trunc(w / 10))
        ++count;
    if (millis && v < 1000) {
        // A remainder below a second: three digits, then dropped to the precision shown. A value of
        // a second or more (milliseconds as the only unit) keeps every digit.
        count = v > 0 ? 3 : 0;
        while (count > presentation.MinDigits && count > 0) {
            v = v / 10;
            if (_round) v = std::nearbyint(v);
            --count;
        }
    }
    if (count < presentation.MinDigits) count = presentation.MinDigits;
    int start = writeIndex;
    // The index moves past the whole number first, and the digits are then filled in from the
    // right, lowest first. With two digits, 50 ms has been scaled to 5 and is written as "05".
    writeIndex += count;
    int at = writeIndex - 1;
    for (int i = 0; i < count; ++i, --at) {
        char16_t digit = char16_t(Ascii0Offset + int(std::fmod(std::trunc(v), 10.0)));
        // Put advances the index it is given, so it gets a copy and the loop keeps its own
        // position.
        int slot = at;
        Put(digit, slot);
        v = std::trunc(v) / 10;
    }
    (void)start;
    PutText(Wide(presentation.Postfix), writeIndex);
}

void TimeText::PutSeparator(double value, const DigitPresentation& presentation, int& writeIndex) {
    // The fraction is ignored, to match the digits shown: 90 minutes reach the hours as 1.5, which
    // shows 1 and takes the singular. Zero takes the plural.
    PutText(Wide(std::floor(value) == 1 ? presentation.Seperator : presentation.PluralSeperator), writeIndex);
}

void TimeText::SetTime(Engine::TimeSpan span) {
    // Kept, so that a later re-render (a localisation pass changes the separators) shows this
    // time and not the last target.
    mTargetTimeSpan = span;
    mBlank = false;
    // A call before OnEnable finds no buffer yet.
    if (mChars.empty()) mChars.assign(size_t(_maximumlength > 1 ? _maximumlength : 1), 0);
    int writeIndex = 0;
    if (_digits != 0) {
        double n = Quantise(span);
        // The sign is judged after quantising, so -0.4 s cut to whole seconds counts as zero and
        // gets no minus. The space keeps the width equal for both signs.
        if (_sign == Sign::NegativeOnly) Put(n >= 0 ? u' ' : u'-', writeIndex);
        if (_sign == Sign::Both) Put(n >= 0 ? u'+' : u'-', writeIndex);
        n = std::fabs(n);
        struct Unit {
            Digit Flag;
            double Millis;
            const DigitPresentation* Presentation;
            Digit Next;
        };
        // The order must run from the largest unit to the smallest, since each unit takes its
        // share and leaves the remainder to the next.
        const Unit units[] = {{Digit::Days, DayMillis, &_daysPresentation, Digit::Hours},
                              {Digit::Hours, HourMillis, &_hoursPresentation, Digit::Minutes},
                              {Digit::Minutes, MinuteMillis, &_minutesPresentation, Digit::Seconds},
                              {Digit::Seconds, SecondMillis, &_secondsPresentation, Digit::Millis}};
        for (const Unit& unit : units) {
            if (!HasFlag(unit.Flag)) continue;
            double v = n / unit.Millis;
            PutDigits(v, *unit.Presentation, false, writeIndex);
            // 5,025,000 ms gives 1 hour and leaves 1,425,000, which gives 23 minutes and leaves
            // 45,000. A hidden unit takes nothing, so without hours the same span shows 83
            // minutes.
            n -= std::trunc(v) * unit.Millis;
            if (_separatorStyle != SeparatorStyle::Colon || HasFlag(unit.Next))
                PutSeparator(v, *unit.Presentation, writeIndex);
        }
        if (HasFlag(Digit::Millis)) {
            PutDigits(n, _millisPresentation, true, writeIndex);
            if (_separatorStyle != SeparatorStyle::Colon) PutSeparator(n, _millisPresentation, writeIndex);
        }
    }
    // The terminator always fits: it takes the last slot when the text ran over.
    size_t end = size_t(writeIndex) < mChars.size() ? size_t(writeIndex) : mChars.size() - 1;
    mChars[end] = 0;
    Label::SetText(std::u16string_view(mChars.data(), end));
    mIsDirty = false;
}

// The view points into the buffer, so the next SetTime changes what it shows. A buffer still full
// of zeros gives an empty view.
std::u16string_view TimeText::Formatted() const {
    size_t length = 0;
    while (length < mChars.size() && mChars[length] != 0)
        ++length;
    return {mChars.data(), length};
}

void TimeText::DigitPresentation::Describe(Engine::FieldTable<DigitPresentation>& fields) {
    fields.Add("Prefix", &DigitPresentation::Prefix);
    fields.Add("Postfix", &DigitPresentation::Postfix);
    fields.Add("MinDigits", &DigitPresentation::MinDigits);
    // Localise overwrites both separators for every style, so values loaded here last only until
    // the first localisation pass.
    fields.Add("Seperator", &DigitPresentation::Seperator);
    fields.Add("PluralSeperator", &DigitPresentation::PluralSeperator);
}

// A new style needs an entry here and a case in Localise, or its separators keep their earlier
// texts.
void DescribeEnum(Engine::EnumTable<TimeText::SeparatorStyle>& values) {
    values.Add("Colon", TimeText::SeparatorStyle::Colon);
    values.Add("Dhmsf", TimeText::SeparatorStyle::Dhmsf);
    values.Add("DhmsfLong", TimeText::SeparatorStyle::DhmsfLong);
}

void DescribeEnum(Engine::EnumTable<TimeText::Sign>& values) {
    values.Add("None", TimeText::Sign::None);
    values.Add("NegativeOnly", TimeText::Sign::NegativeOnly);
    values.Add("Both", TimeText::Sign::Both);
}

void TimeText::Describe(Engine::FieldTable<TimeText>& fields) {
    fields.Base<Engine::Label>();
    fields.Add("MaximumLength", &TimeText::_maximumlength);
    fields.Add("SeparatorStyle", &TimeText::_separatorStyle);
    fields.Add("Sign", &TimeText::_sign);
    // Stored as a plain integer of combined flags: 12 is minutes and seconds.
    fields.Add("Digits", &TimeText::_digits);
    fields.Add("DaysPresentation", &TimeText::_daysPresentation);
    fields.Add("HoursPresentation", &TimeText::_hoursPresentation);
    fields.Add("MinutesPresentation", &TimeText::_minutesPresentation);
    fields.Add("SecondsPresentation", &TimeText::_secondsPresentation);
    fields.Add("MillisPresentation", &TimeText::_millisPresentation);
    fields.Add("Round", &TimeText::_round);
}

} // namespace Tandor
