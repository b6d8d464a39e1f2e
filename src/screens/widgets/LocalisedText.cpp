/*
 * Turns a string id, or a text handed over by code, into label text with numbers written into it.
 * Localise fetches the string and the separators, then the stored text goes to the label as it is
 * or, when there are parameters, through the placeholder parser in SetText. The parser copies
 * characters with Put and hands numbers to AddFloatToCharArray, which splits them with Decimal.
 * One write index runs through that whole chain, so the order of the calls is the order of the
 * text. mIsLocalised gates redraws: the parameter setters store a value at once but draw it only
 * when the flag is set.
 */
#include "screens/widgets/LocalisedText.h"

#include "engine/core/Utf.h"
#include "framework/Logger.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Tandor {

namespace {

// Only the first UTF-16 unit of a separator is used. An empty one returns the fallback, which
// Localise sets to the separator already in use.
char16_t FirstUnit(const std::string& text, char16_t fallback) {
    if (text.empty()) return fallback;
    std::u16string wide = Engine::Utf::Utf8ToUtf16(text);
    return wide.empty() ? fallback : wide[0];
}

/// A float as the nearest decimal of seven significant digits, written out as an integer part and
/// the digits after the point, so that the rounding below is exact base-10 arithmetic.
struct Decimal {
    // Enough for any float: the smallest, about 1.4e-45, needs 45 + 6 = 51 places.
    static constexpr int MaxFraction = 64;
    uint64_t Whole = 0;
    std::array<uint8_t, MaxFraction> Fraction{}; ///< Digits after the point, most significant first.

    explicit Decimal(float magnitude) {
        // "%.6e" rounds the exact binary value to seven significant digits, ties to even.
        char text[32];
        std::snprintf(text, sizeof text, "%.6e", static_cast<double>(magnitude));
        uint64_t mantissa = 0;
        int exponent = 0;
        const char* p = text;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + uint64_t(*p - '0');
        if (*p == 'e') exponent = std::atoi(p + 1);
        // The mantissa was read without its point, which had six digits after it. 12.5 prints as
        // 1.250000e+01, giving mantissa 1250000 and exponent -5; below, that splits into Whole 12
        // and the fraction digits 5, 0, 0, 0, 0.
        exponent -= 6; // value = mantissa x 10^exponent
        if (exponent >= 0) {
            Whole = mantissa;
            for (int i = 0; i < exponent; ++i) {
                if (Whole > std::numeric_limits<uint64_t>::max() / 10) {
                    Whole = std::numeric_limits<uint64_t>::max(); // saturates like any 64-bit cast here
                    break;
                }
                Whole *= 10;
            }
            return;
        }
        int digits = -exponent;
        uint64_t scale = 1;
        for (int i = 0; i < digits && i < 7; ++i)
            scale *= 10;
        if (digits <= 7) {
            Whole = mantissa / scale;
            uint64_t rest = mantissa % scale;
            for (int i = digits - 1; i >= 0; --i) {
                Fraction[size_t(i)] = uint8_t(rest % 10);
                rest /= 10;
            }
        } else {
            // With more than seven places the seven-digit mantissa lies wholly after the point, so
            // Whole stays 0. For 0.001 the mantissa 1000000 has nine places and its 1 lands at
            // index 2.
            uint64_t rest = mantissa;
            for (int i = digits - 1; i >= 0 && rest > 0; --i) {
                if (i < MaxFraction) Fraction[size_t(i)] = uint8_t(rest % 10);
                rest /= 10;
            }
        }
    }

    /// Adds 5 at the given place after the point (0 is tenths) and carries.
    void AddHalfUnit(int place) {
        // The digits from this place on are not cleared afterwards; the caller stops writing
        // before them. 9.996 at place 2 carries through both nines and turns Whole into 10.
        int carry = 5;
        for (int i = place; i >= 0 && carry; --i) {
            int sum = Fraction[size_t(i)] + carry;
            Fraction[size_t(i)] = uint8_t(sum % 10);
            carry = sum / 10;
        }
        if (carry && Whole < std::numeric_limits<uint64_t>::max()) ++Whole;
    }

    bool FractionZeroFrom(int place) const {
        for (int i = place; i < MaxFraction; ++i)
            if (Fraction[size_t(i)]) return false;
        return true;
    }
};

} // namespace

void DescribeEnum(Engine::EnumTable<LocalisationRules>& values) {
    values.Add("None", LocalisationRules::None);
    values.Add("Distance", LocalisationRules::Distance);
    values.Add("Speed", LocalisationRules::Speed);
    values.Add("DistanceAndSpeed", LocalisationRules::Distance | LocalisationRules::Speed);
}

void LocalisedText::Awake() {
    Label::Awake();
    if (!mIsLocalised) ShowMarker(UnlocalisedStringPrefix, _stringId, UnlocalisedStringPostfix);
}

void LocalisedText::SetStringId(std::string id) {
    _stringId = std::move(id);
    // The old text stays stored and on screen; clearing the flag keeps parameter changes from
    // drawing it again before the new id is looked up.
    mIsLocalised = false;
}

void LocalisedText::ShowMarker(const char* prefix, const std::string& middle, const char* postfix) {
    Label::SetText(std::string_view(std::string(prefix) + middle + postfix));
}

void LocalisedText::Localise(const ILocalisationTable& table) {
    // The separators must be set before the text is drawn below, because number formatting reads
    // them.
    mThousandsSeperator = FirstUnit(table.ThousandsSeperator(), mThousandsSeperator);
    mDecimalSeperator = FirstUnit(table.DecimalSeperator(), mDecimalSeperator);
    if (!_stringId.empty()) {
        mLocalisedText = table.GetLocalisedText(_stringId, _rules);
        if (mLocalisedText.empty()) ShowMarker(MissingStringPrefix, _stringId, MissingStringPostfix);
    } else if (!ScriptedText) {
        mLocalisedText.clear();
        ShowMarker(MissingStringPrefix, MissingString, MissingStringPostfix);
    }
    SetLocalisedText();
    mIsLocalised = true;
}

void LocalisedText::SetLocalisedText(std::string localisedString) {
    mLocalisedText = std::move(localisedString);
    mIsLocalised = true;
    SetLocalisedText();
}

void LocalisedText::SetLocalisedText() {
    // With nothing stored the label is left alone, so a marker just written by Localise stays
    // visible. A scripted text is blanked instead.
    if (mLocalisedText.empty()) {
        if (ScriptedText) Label::SetText(std::u16string_view());
        return;
    }
    if (mParameters && !mParameters->empty()) {
        // Placeholders beyond the given parameters show 0. With no parameters at all the parser is
        // skipped and the braces appear as written.
        float p[MaxParameters] = {};
        for (size_t i = 0; i < mParameters->size() && i < MaxParameters; ++i)
            p[i] = (*mParameters)[i];
        SetText(mLocalisedText, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        return;
    }
    Label::SetText(std::string_view(mLocalisedText));
}

void LocalisedText::SetParameter(float parameter, int index) {
    bool isNew = false;
    if (!mParameters) {
        if (index < 0) {
            Vantle::Logger::LogError("Invalid index specified to LocalisedText.");
            return;
        }
        // The first call fixes how many parameters there are: index 2 makes three values, the
        // others 0, and a later index 3 is logged and ignored. isNew forces a draw even when the
        // first value is 0 and so equals the initial one.
        mParameters.emplace(size_t(index) + 1, 0.0f);
        isNew = true;
    }
    std::vector<float>& values = *mParameters;
    if (index >= 0 && size_t(index) < values.size()) {
        if (values[size_t(index)] == parameter && !isNew) return;
        values[size_t(index)] = parameter;
    } else {
        Vantle::Logger::LogError("Invalid index specified to LocalisedText.");
        if (!isNew) return;
    }
    if (mIsLocalised) SetLocalisedText();
}

void LocalisedText::SetParameters(std::vector<float> parameters) {
    if (parameters.size() > MaxParameters)
        Vantle::Logger::LogError("LocalisedText supports at most {0} parameters; {1} given.", MaxParameters,
                                 parameters.size());
    if (mParameters && *mParameters == parameters) return;
    mParameters = std::move(parameters);
    if (mIsLocalised) SetLocalisedText();
}

std::u16string_view LocalisedText::Formatted() const {
    size_t length = 0;
    while (length < mChars.size() && mChars[length] != 0)
        ++length;
    return {mChars.data(), length};
}

// The last slot is kept for the terminator: a longer text is cut at 255 characters.
void LocalisedText::Put(char16_t c, int& writeIndex) {
    if (writeIndex >= 0 && writeIndex < BufferLength - 1) mChars[size_t(writeIndex)] = c;
    // The index advances even when the character is dropped, so SetText has to clamp it before
    // writing the terminator.
    ++writeIndex;
}

// Reads the text in one pass. In "{1:0.00}" the 1 picks the argument, the colon is skipped, the
// zero before the point counts as padding 1 and the two after it as precision 2; the closing brace
// then writes the number.
void LocalisedText::SetText(std::string_view text, float arg0, float arg1, float arg2, float arg3, float arg4,
                            float arg5, float arg6, float arg7) {
    enum class States { Text, AfterBrace, InFormat, InDecimals };
    const float args[MaxParameters] = {arg0, arg1, arg2, arg3, arg4, arg5, arg6, arg7};
    States state = States::Text;
    int index = 0, padding = 0, precision = 0, writeIndex = 0;

    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '{') {
            state = States::AfterBrace;
            ++i;
            continue;
        }
        if (c == '}') {
            // The digit test below lets 8 through, so this check keeps the read inside args; "{8}"
            // writes nothing.
            if (index >= 0 && index < MaxParameters)
                AddFloatToCharArray(args[index], padding, precision, writeIndex);
            state = States::Text;
            index = padding = precision = 0;
            ++i;
            continue;
        }
        if (state == States::AfterBrace && c >= '0' && c <= '8') {
            index = c - '0';
            state = States::InFormat;
        } else if (state == States::InDecimals && c == '0') {
            ++precision;
        } else if (state == States::InFormat && (c == '#' || c == ',' || c == ':')) {
        } else if (state == States::InFormat && c == '.') {
            state = States::InDecimals;
        } else if (state == States::InFormat && c == '0') {
            ++padding;
        } else if (state == States::InFormat && c >= '1' && c <= '9') {
            // A digit from 1 to 9 sets the decimal places directly: "{0:2}" asks for two places
            // and no padding.
            precision = c - '0';
        } else {
            // Copy one UTF-8 sequence as its UTF-16 units, without making a string.
            unsigned char lead = static_cast<unsigned char>(c);
            size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            if (i + length > text.size()) length = text.size() - i;
            // The mask strips the length bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three
            // or four bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
            uint32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
            for (size_t k = 1; k < length; ++k)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
            if (code >= 0x10000) {
                // Code points above 0xFFFF need a surrogate pair: 0x1F600 leaves 0xF600, which
                // splits into D83D and DE00.
                code -= 0x10000;
                Put(char16_t(0xD800 + (code >> 10)), writeIndex);
                Put(char16_t(0xDC00 + (code & 0x3FF)), writeIndex);
            } else {
                Put(char16_t(code), writeIndex);
            }
            i += length;
            continue;
        }
        ++i;
    }
    int end = writeIndex < BufferLength - 1 ? writeIndex : BufferLength - 1;
    mChars[size_t(end)] = 0;
    Label::SetText(std::u16string_view(mChars.data(), size_t(end)));
}

void LocalisedText::AddFloatToCharArray(float value, int padding, int precision, int& writeIndex) {
    if (std::isnan(value)) {
        // The loop also visits the literal's closing zero, which would end the text early if it
        // were written.
        for (char16_t c : u"NaN")
            if (c) Put(c, writeIndex);
        return;
    }
    if (value < 0) {
        Put(u'-', writeIndex);
        value = -value;
    }
    // Decimal reads its digits from printed text, so the sign and infinity must be dealt with
    // before it is built.
    if (std::isinf(value)) {
        Put(u'\u221E', writeIndex);
        return;
    }
    Decimal number(value);
    // A format rounds to its last place: 7.6 with "{0:000}" becomes 8.1 and shows 008. The added
    // half also keeps zeros: 3 with two places becomes 3.005 and shows 3.00. A bare "{0}" is not
    // rounded here and shows up to nine places.
    if (padding > 0 || precision > 0)
        number.AddHalfUnit(precision < 9 ? precision : 9);
    else
        precision = 9;
    AddIntegerToCharArray(number.Whole, padding, writeIndex);
    if (precision == 0 || number.FractionZeroFrom(0)) return;
    Put(mDecimalSeperator, writeIndex);
    for (int place = 0; place < precision && place < Decimal::MaxFraction; ++place) {
        Put(char16_t(u'0' + number.Fraction[size_t(place)]), writeIndex);
        // Stops after the last digit that is not zero, so 0.5 in a bare "{0}" is written without
        // trailing zeros.
        if (number.FractionZeroFrom(place + 1)) break;
    }
}

// Counts in whole numbers: a number held as a double dropped below 1 only after one digit too
// many, which wrote 9995 as "09 995".
void LocalisedText::AddIntegerToCharArray(uint64_t number, int padding, int& writeIndex) {
    // Built backwards in a local array first, so that a number cut by the end of the buffer keeps
    // its leading digits.
    char16_t digits[96];
    int count = 0, k = 1;
    // Running the body first makes 0 show as one digit. k is the number of the next digit, so
    // padding 3 turns 7 into 007, and a separator goes in before the fourth and seventh digits
    // from the right. A pass adds at most two characters, hence the limit one short of the array
    // size.
    do {
        if (k > 1 && (k - 1) % 3 == 0) digits[count++] = mThousandsSeperator;
        digits[count++] = char16_t(u'0' + number % 10);
        number /= 10;
        ++k;
    } while ((k <= padding || number > 0) && count < int(std::size(digits)) - 1);
    while (count > 0)
        Put(digits[--count], writeIndex);
}

void LocalisedText::Describe(Engine::FieldTable<LocalisedText>& fields) {
    fields.Base<Engine::Label>();
    fields.Add("ScriptedText", &LocalisedText::ScriptedText);
    fields.Add("Rules", &LocalisedText::_rules);
    fields.Add("StringId", &LocalisedText::_stringId);
}

} // namespace Tandor
