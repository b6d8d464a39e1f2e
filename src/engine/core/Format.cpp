/*
 * Expands format strings such as "{0,8:F2}" into a sink, with text rules of its own for numbers,
 * dates and time spans. FormatInto copies literal text, parses each placeholder and hands its
 * format to the argument's Write, which packs a numeric value into a Number for WriteNumber. A
 * finite number then usually becomes a Decimal, holding either exact or shortest digits, which is
 * rounded before anything is printed through a FormatWriter, so that sign, digits and exponent
 * agree. Dates and spans are written by walking their format run by run instead. A bad format
 * throws FormatError, and text sent to the sink before that point is not taken back.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstring>

#include <fmt/core.h>
#include <fmt/format.h>

namespace Engine {

namespace {

// ---------------------------------------------------------------------------------------------
// Sinks

/// Collects one placeholder's text so that it can be padded; on the stack unless it is long.
class LocalSink final : public FormatSink {
public:
    // Text stays in the fixed buffer while it fits. The first piece that does not fit moves
    // everything so far into mOverflow, and later pieces follow it there, which keeps the order.
    // With 250 bytes held, a 10-byte piece would make 260, so all 260 end up in the string.
    void Append(std::string_view text) override {
        if (mOverflow.empty() && mSize + text.size() <= sizeof(mFixed)) {
            std::memcpy(mFixed + mSize, text.data(), text.size());
            mSize += text.size();
            return;
        }
        if (mOverflow.empty()) mOverflow.assign(mFixed, mSize);
        mOverflow.append(text);
    }
    // The view points into this object, so it holds good until the next Append or the end of the
    // sink's life.
    std::string_view View() const { return mOverflow.empty() ? std::string_view(mFixed, mSize) : mOverflow; }

private:
    char mFixed[256];
    size_t mSize = 0;
    std::string mOverflow;
};

// Sends the run in blocks of at most 32 bytes, so a long padding needs no buffer of its own
// length: 70 goes out as 32, 32 and 6. A count of zero sends nothing.
void AppendRepeated(FormatSink& sink, char c, size_t count) {
    char run[32];
    std::memset(run, c, sizeof(run));
    while (count > 0) {
        size_t n = count < sizeof(run) ? count : sizeof(run);
        sink.Append(std::string_view(run, n));
        count -= n;
    }
}

// ---------------------------------------------------------------------------------------------
// Exact decimal numbers

/// A non-negative decimal 0.d1d2…dn × 10^Point with no leading or trailing zero digits (zero has
/// no digits), and its sign. Room for the exact expansion of any double.
struct Decimal {
    // The smallest double is 2^-1074, whose fixed text is a 0 and 1074 fraction digits.
    // SetFromText stores the leading zeros too before Trim removes them, so the room must cover
    // all of that text and not just the significant digits.
    static constexpr int Capacity = 1100;
    char Digits[Capacity];
    int Count = 0;
    // Where the decimal point sits, counted from the first digit. 1250 is "125" with Point 4, 12.5
    // is "125" with Point 2, and 0.05 is "5" with Point -1. Zero keeps Point at 0.
    int Point = 0;
    bool Negative = false;

    bool IsZero() const { return Count == 0; }
    // Positions outside the stored digits read as '0'. The writers rely on this for the zeros that
    // Trim dropped at the end (1200 is stored as "12") and for those between the point and the
    // first digit of a small fraction.
    char At(int i) const { return i >= 0 && i < Count ? Digits[i] : '0'; }

    // Restores the invariant after digits were set or rounded. Dropping a leading zero lowers
    // Point by one, as the remaining digits then start one place further right; dropping trailing
    // zeros leaves Point alone.
    void Trim() {
        int lead = 0;
        while (lead < Count && Digits[lead] == '0')
            ++lead;
        if (lead) {
            std::memmove(Digits, Digits + lead, Count - lead);
            Count -= lead;
            Point -= lead;
        }
        while (Count > 0 && Digits[Count - 1] == '0')
            --Count;
        if (Count == 0) Point = 0;
    }

    /// Keeps `keep` digits from the start, rounding half away from zero.
    void RoundDigits(int keep) {
        // Nothing lies beyond the kept digits, so the value is already short enough. Zero, with a
        // Count of 0, leaves here for any keep that is not negative.
        if (keep >= Count) return;
        // The first digit lies at least one place below the rounding position, so the value is
        // under half a unit and becomes zero. 0.004 to one decimal has Point -2, which gives keep
        // -1.
        if (keep < 0) {
            Count = 0;
            Point = 0;
            return;
        }
        // The first dropped digit alone decides, since a half goes away from zero whatever follows
        // it. This is right only if the digits are exact or have not been rounded before.
        bool up = Digits[keep] >= '5';
        Count = keep;
        if (up) {
            int i = Count - 1;
            // Carries through a run of nines: 1299 kept to three digits becomes 130, which Trim
            // then shortens to "13" with Point still 4.
            while (i >= 0 && Digits[i] == '9') {
                Digits[i] = '0';
                --i;
            }
            if (i >= 0) {
                ++Digits[i];
            } else {
                // All kept digits were nines and are now zeros, so a 1 goes in front and the
                // number gains a place. 999 kept to two digits passes through "100" with Point 4,
                // which is 1000. There is room, as at least one digit was dropped.
                std::memmove(Digits + 1, Digits, Count);
                Digits[0] = '1';
                ++Count;
                ++Point;
            }
        }
        Trim();
    }
    /// Rounds to `decimals` digits after the point.
    void RoundDecimals(int decimals) {
        // Point is the number of integer digits, so this is how many stored digits survive. It is
        // zero or negative for small values: 0.006 to two decimals has Point -2 and keep 0, and
        // becomes 0.01.
        int keep = Point + decimals;
        if (keep == 0 && Count > 0 && Digits[0] >= '5') {
            // 0.5 rounded to whole: one digit ahead of all of them becomes 1.
            Digits[0] = '1';
            Count = 1;
            ++Point;
            return;
        }
        RoundDigits(keep);
    }
    // The first stored digit is not zero, so keeping that many digits from the start is the same
    // as keeping that many significant ones.
    void RoundSignificant(int digits) { RoundDigits(digits); }

    // Leaves Negative alone, so a caller may set the sign before or after. Digits are produced
    // from the right and then reversed. Zero gives a single '0', which Trim turns into the empty
    // form, and 1200 ends as "12" with Point 4.
    void SetUnsigned(uint64_t value) {
        char tmp[24];
        int n = 0;
        do {
            tmp[n++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        for (int i = 0; i < n; ++i)
            Digits[i] = tmp[n - 1 - i];
        Count = n;
        Point = n;
        Trim();
    }

    /// Reads fmt's output of a finite value: digits, an optional point and an optional exponent.
    void SetFromText(std::string_view text) {
        Count = 0;
        Point = 0;
        int exponent = 0;
        bool seenPoint = false;
        size_t i = 0;
        // The sign is skipped and not stored; the caller takes it from the value itself.
        if (i < text.size() && text[i] == '-') ++i;
        for (; i < text.size(); ++i) {
            char c = text[i];
            if (c >= '0' && c <= '9') {
                if (Count < Capacity) Digits[Count++] = c;
                // Zeros ahead of the point count here as well and Trim takes them off again:
                // "0.05" is read as "005" with Point 1, and losing two zeros leaves "5" with Point
                // -1.
                if (!seenPoint) ++Point;
            } else if (c == '.') {
                seenPoint = true;
            } else if (c == 'e' || c == 'E') {
                exponent = std::atoi(std::string(text.substr(i + 1)).c_str());
                break;
            }
        }
        Point += exponent;
        Trim();
    }

    /// The exact value of a double: a double is m × 2^e, whose decimal expansion ends after −e
    /// fractional digits, so printing with that many is exact.
    void SetExact(double value) {
        // signbit also sees the minus of -0.0, which a comparison with zero would miss. WriteSign
        // later drops the sign of a value without digits.
        Negative = std::signbit(value);
        value = std::fabs(value);
        if (value == 0) {
            Count = Point = 0;
            return;
        }
        int exp2 = 0;
        double mantissa = std::frexp(value, &exp2); // value = mantissa × 2^exp2, mantissa in [0.5, 1)
        // A double has at most 53 significant bits, so scaling the mantissa by 2^53 gives a whole
        // number without loss. The value is then bits × 2^shift.
        uint64_t bits = static_cast<uint64_t>(std::ldexp(mantissa, 53));
        int shift = exp2 - 53;
        // Removing factors of two makes shift as large as it can be, so that more values take the
        // quick paths below and the fraction has no needless digits. 0.75 starts as 3 × 2^51 with
        // shift -53 and ends as 3 with shift -2, that is 3/4.
        while (bits && (bits & 1) == 0) {
            bits >>= 1;
            ++shift;
        }
        if (shift >= 0 && shift <= 11) { // bits < 2^53, so the value fits 64 bits
            SetUnsigned(bits << shift);
            return;
        }
        // Past 120 fraction bits the remainder times ten could come too close to the 128-bit limit
        // in SetBinaryFraction, so such tiny values, like whole numbers too large for 64 bits, are
        // left to fmt below.
        if (shift < 0 && shift >= -120) {
            SetBinaryFraction(bits, -shift);
            return;
        }
        // A shift above zero means a whole number, which needs no fraction digits to be exact.
        int fractionDigits = shift < 0 ? -shift : 0;
        char text[Capacity + 400];
        auto result = fmt::format_to_n(text, sizeof(text), "{:.{}f}", value, fractionDigits);
        // The size fmt returns is that of the full text, even when the buffer held less, so it is
        // capped before it is used as a length.
        SetFromText(std::string_view(text, result.size < sizeof(text) ? result.size : sizeof(text)));
    }

    /// The exact digits of bits / 2^k: the fraction has exactly k decimal digits, each found by
    /// multiplying the remainder by ten, all within 128 bits while k + 4 < 128.
    void SetBinaryFraction(uint64_t bits, int k) {
        using U128 = unsigned __int128;
        // The low k bits are the fraction and the bits above them the integer part. For 5/2 (bits
        // 5, k 1) that is 2 and a remainder of 1.
        const U128 mask = (U128(1) << k) - 1;
        Count = 0;
        SetUnsigned(static_cast<uint64_t>(U128(bits) >> k));
        if (Count == 0) Point = 0;
        // SetUnsigned trimmed trailing zeros of the integer part; put them back before the fraction.
        int integerDigits = Point;
        while (Count < integerDigits)
            Digits[Count++] = '0';
        U128 fraction = U128(bits) & mask;
        // Each round moves the next decimal digit above bit k, takes it off and keeps the rest.
        // For 5/8 (bits 5, k 3) the remainders 5, 2 and 4 become 50, 20 and 40 and give the digits
        // 6, 2 and 5. The loop stops as soon as nothing remains.
        while (fraction != 0 && Count < Capacity) {
            fraction *= 10;
            Digits[Count++] = static_cast<char>('0' + static_cast<int>(fraction >> k));
            fraction &= mask;
        }
        Point = integerDigits;
        Trim();
    }

    /// The shortest digits that read back as the same value.
    template <typename F>
    void SetShortest(F value) {
        // F matters: fmt picks the shortest text that identifies a float or a double, so a float
        // must not be widened before it gets here. 0.1f gives "0.1" as a float but a long run of
        // digits as a double.
        Negative = std::signbit(value);
        char text[64];
        auto result = fmt::format_to_n(text, sizeof(text), "{}", value);
        SetFromText(std::string_view(text, result.size));
    }
};

class FormatWriter {
public:
    // Holds a reference to the sink, which must outlive the writer. The part writers below copy
    // digits as they stand and do not round, so the Decimal has to be rounded first.
    explicit FormatWriter(FormatSink& sink) : mSink(sink) {}
    void Put(char c) { mSink.Append(c); }
    void Put(std::string_view s) { mSink.Append(s); }
    void Zeros(int n) {
        if (n > 0) AppendRepeated(mSink, '0', static_cast<size_t>(n));
    }

    /// Integer digits of d (at least minDigits, zero-padded), with ',' between groups when asked.
    void IntegerPart(const Decimal& d, int minDigits, bool group) {
        // A value below one has a Point of zero or less and so no integer digits; only the padding
        // that minDigits asks for is written.
        int count = d.Point > 0 ? d.Point : 0;
        int total = count > minDigits ? count : minDigits;
        if (total == 0) return;
        for (int i = 0; i < total; ++i) {
            int fromRight = total - 1 - i;
            // With 42 and minDigits 4, total is 4 and the indexes run -2, -1, 0, 1, which writes
            // 0042.
            int digitIndex = count - 1 - fromRight; // index into the integer digits, negative: pad
            Put(digitIndex >= 0 ? d.At(digitIndex) : '0');
            // Groups are counted from the right, so a comma follows a digit that has a multiple of
            // three digits after it: 1234567 becomes 1,234,567. Padding zeros are grouped like
            // other digits.
            if (group && fromRight > 0 && fromRight % 3 == 0) Put(',');
        }
    }
    /// Exactly `decimals` digits after the point.
    void FractionPart(const Decimal& d, int decimals) {
        // For 0.05 Point is -1, so the first index is -1 and reads as '0', and the next is 0 and
        // reads '5'.
        for (int i = 0; i < decimals; ++i)
            Put(d.At(d.Point + i));
    }

private:
    FormatSink& mSink;
};

// ---------------------------------------------------------------------------------------------
// Numbers

struct Number {
    // Selects which value field counts: Value when false, otherwise SignedValue or UnsignedValue
    // according to Signed.
    bool IsInteger = false;
    bool IsFloat = false; ///< 32-bit source: shortest digits are those of a float
    // Width of the integer type the argument came from. WriteHex needs it to cut a negative value
    // to its own size.
    int Bytes = 8;
    bool Signed = true;
    int64_t SignedValue = 0;
    uint64_t UnsignedValue = 0;
    double Value = 0;

    bool Finite() const { return IsInteger || std::isfinite(Value); }

    // Exact digits, for formats that round to a given number of places. A float source is expanded
    // from its widened value, so 0.1f with ten decimals shows 0.1000000015.
    void Exact(Decimal& d) const {
        if (IsInteger) {
            d.Negative = Signed && SignedValue < 0;
            // The negation is done on unsigned values because the most negative int64_t has no
            // positive counterpart, and negating it as signed would overflow.
            uint64_t magnitude = Signed ? (SignedValue < 0 ? 0 - static_cast<uint64_t>(SignedValue)
                                                           : static_cast<uint64_t>(SignedValue))
                                        : UnsignedValue;
            d.SetUnsigned(magnitude);
        } else {
            d.SetExact(Value);
        }
    }
    void Shortest(Decimal& d) const {
        if (IsInteger)
            Exact(d);
        else if (IsFloat)
            d.SetShortest(static_cast<float>(Value));
        else
            d.SetShortest(Value);
    }
};

// Gives the fallback for no digits and -1 for anything that is not a digit. The cap at 300 is
// applied at each step, so a very long number cannot overflow, while the loop still checks the
// remaining characters.
int ParsePrecision(std::string_view digits, int fallback) {
    if (digits.empty()) return fallback;
    int p = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        p = p * 10 + (c - '0');
        if (p > 300) p = 300;
    }
    return p;
}

void WriteSign(FormatWriter& w, const Decimal& d) {
    // Called after rounding, when a value may have lost all its digits: -0.001 with two decimals
    // is written 0.00, without a minus.
    if (d.Negative && !d.IsZero()) w.Put('-');
}

// Changes d by rounding it in place. The digits are those of the stored double and not of its
// source text: 2.675 is held as 2.67499…, so two decimals give 2.67.
void WriteFixed(FormatWriter& w, Decimal& d, int decimals, bool group) {
    d.RoundDecimals(decimals);
    WriteSign(w, d);
    w.IntegerPart(d, 1, group);
    if (decimals > 0) {
        w.Put('.');
        w.FractionPart(d, decimals);
    }
}

void WriteExponent(FormatWriter& w, int exponent, char letter, int minDigits, bool plus) {
    w.Put(letter);
    if (exponent < 0)
        w.Put('-');
    else if (plus)
        w.Put('+');
    unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    char tmp[12];
    int n = 0;
    do {
        tmp[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    // Zeros ignores a negative count, so an exponent longer than minDigits is written in full.
    // With minDigits 3, an exponent of 4 becomes 004.
    w.Zeros(minDigits - n);
    for (int i = n - 1; i >= 0; --i)
        w.Put(tmp[i]);
}

/// d.ddd…E+xxx with `decimals` digits after the point.
void WriteScientific(FormatWriter& w, Decimal& d, int decimals, char letter, int exponentDigits) {
    // One digit goes ahead of the point, hence the extra one. 12345 with two decimals keeps "123"
    // and becomes 1.23E+004.
    d.RoundSignificant(decimals + 1);
    WriteSign(w, d);
    w.Put(d.At(0));
    if (decimals > 0) {
        w.Put('.');
        for (int i = 1; i <= decimals; ++i)
            w.Put(d.At(i));
    }
    // Read after rounding, which can raise Point: 99.96 with one decimal becomes 1.0E+002. Zero
    // has Point 0, which would give an exponent of -1 without the check.
    WriteExponent(w, d.IsZero() ? 0 : d.Point - 1, letter, exponentDigits, true);
}

/// The general form: plain digits, or scientific when the exponent is large or very negative.
void WriteGeneral(FormatWriter& w, Decimal& d, int significant, int scientificFrom, char letter) {
    // Zero means that the digits are final already, as for the shortest form. Rounding comes
    // before the exponent is looked at, since a carry can push the value over the limit.
    if (significant > 0) d.RoundSignificant(significant);
    WriteSign(w, d);
    if (d.IsZero()) {
        w.Put('0');
        return;
    }
    int exponent = d.Point - 1;
    if (exponent >= scientificFrom || exponent < -5) {
        w.Put(d.At(0));
        if (d.Count > 1) {
            w.Put('.');
            for (int i = 1; i < d.Count; ++i)
                w.Put(d.At(i));
        }
        WriteExponent(w, exponent, letter, 2, true);
        return;
    }
    w.IntegerPart(d, 1, false);
    // Negative or zero for a whole number, whose trailing zeros are not stored: 1200 has two
    // digits and Point 4, so no point is written.
    int decimals = d.Count - d.Point;
    if (decimals > 0) {
        w.Put('.');
        w.FractionPart(d, decimals);
    }
}

void WriteHex(FormatWriter& w, const Number& n, int minDigits, bool upper) {
    uint64_t bits = n.Signed ? static_cast<uint64_t>(n.SignedValue) : n.UnsignedValue;
    // A negative value is sign-extended to 64 bits; the mask keeps the bits of its own type, so a
    // one-byte -1 prints FF and not sixteen Fs. Eight bytes need no mask, and shifting by 64 would
    // be undefined.
    if (n.Bytes < 8) bits &= (uint64_t(1) << (n.Bytes * 8)) - 1;
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char tmp[16];
    int count = 0;
    do {
        tmp[count++] = alphabet[bits & 15];
        bits >>= 4;
    } while (bits);
    w.Zeros(minDigits - count);
    for (int i = count - 1; i >= 0; --i)
        w.Put(tmp[i]);
}

// Expects a spec that is not empty: one letter and optional precision digits. Returns false for a
// letter it does not know or a precision that is no number, and leaves the error message to the
// caller. Nothing has been written in that case.
bool WriteStandard(FormatWriter& w, const Number& n, std::string_view spec) {
    char letter = spec[0];
    int precision = ParsePrecision(spec.substr(1), -1);
    if (spec.size() > 1 && precision < 0) return false;
    Decimal d;
    switch (letter) {
    case 'D':
    case 'd':
        if (!n.IsInteger) throw FormatError("format D applies to integers only");
        n.Exact(d);
        WriteSign(w, d);
        // The precision of D is a minimum number of digits, filled with zeros: 42 with D5 is
        // 00042, after the sign if there is one.
        w.IntegerPart(d, precision < 1 ? 1 : precision, false);
        return true;
    case 'X':
    case 'x':
        if (!n.IsInteger) throw FormatError("format X applies to integers only");
        WriteHex(w, n, precision, letter == 'X');
        return true;
    case 'F':
    case 'f':
        n.Exact(d);
        WriteFixed(w, d, precision < 0 ? 2 : precision, false);
        return true;
    case 'N':
    case 'n':
    case 'C':
    case 'c':
        n.Exact(d);
        WriteFixed(w, d, precision < 0 ? 2 : precision, true);
        return true;
    case 'P':
    case 'p':
        n.Exact(d);
        // Moving the point two places multiplies by 100 without any binary rounding: 0.1234 has
        // Point 0, gets 2 and prints 12.34 %. Zero must keep Point 0.
        if (!d.IsZero()) d.Point += 2;
        WriteFixed(w, d, precision < 0 ? 2 : precision, true);
        w.Put(" %");
        return true;
    case 'E':
    case 'e':
        n.Exact(d);
        WriteScientific(w, d, precision < 0 ? 6 : precision, letter, 3);
        return true;
    case 'G':
    case 'g':
    case 'R':
    case 'r':
        // A precision on R is ignored. With G3, 1234 is cut to 123, and its exponent 3 reaches the
        // limit of 3, so it prints 1.23E+03.
        if (precision > 0 && letter != 'R' && letter != 'r') {
            n.Exact(d);
            WriteGeneral(w, d, precision, precision, letter == 'g' ? 'e' : 'E');
        } else {
            n.Shortest(d);
            // A 64-bit integer has at most 20 digits, so a limit of 1000 keeps integers in plain
            // digits. Floats and doubles change to scientific from 10^7 and 10^15 on.
            WriteGeneral(w, d, 0, n.IsInteger ? 1000 : (n.IsFloat ? 7 : 15), letter == 'g' ? 'e' : 'E');
        }
        return true;
    default:
        return false;
    }
}

/// One section of a custom number format such as "#,##0.00" or "0.0 km".
struct CustomSection {
    std::string_view Text;
    int IntegerPlaceholders = 0;
    // Smallest number of integer digits to write. Counting starts at the first '0' and includes
    // each placeholder after it, so "#0##" asks for three.
    int MinInteger = 0;
    int MinDecimals = 0;
    int MaxDecimals = 0;
    bool Group = false;
    bool HasPoint = false;
    int Scale = 0;        ///< Powers of 1000 divided out by commas just before the point.
    int PercentShift = 0; ///< Powers of 10 multiplied in by '%'.
    bool HasDigits = false;

    // Reads the section once before anything is written, since rounding and the number of leading
    // digits depend on the whole of it. It must step over escapes and quotes as WriteCustom's
    // writing loop does, or the placeholder counts would not match.
    void Analyse() {
        bool afterPoint = false;
        bool seenZero = false;
        int pendingCommas = 0;
        for (size_t i = 0; i < Text.size(); ++i) {
            char c = Text[i];
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '\'' || c == '"') {
                size_t end = Text.find(c, i + 1);
                i = end == std::string_view::npos ? Text.size() : end;
                continue;
            }
            if (c == '0' || c == '#') {
                HasDigits = true;
                // A comma between two integer placeholders turns on grouping. Commas still pending
                // at the point or at the end of the section scale instead: "#,##0" groups, while
                // "0,," divides by a million.
                if (pendingCommas) Group = Group || !afterPoint;
                pendingCommas = 0;
                if (afterPoint) {
                    ++MaxDecimals;
                    // The last '0' after the point sets the minimum, whatever comes before it:
                    // "0.#0" has a minimum and maximum of two, "0.0##" a minimum of one and a
                    // maximum of three.
                    if (c == '0') MinDecimals = MaxDecimals;
                } else {
                    ++IntegerPlaceholders;
                    if (c == '0') seenZero = true;
                    if (seenZero) ++MinInteger;
                }
            } else if (c == '.' && !afterPoint) {
                afterPoint = true;
                HasPoint = true;
                Scale += pendingCommas;
                pendingCommas = 0;
            } else if (c == ',' && !afterPoint && HasDigits) {
                ++pendingCommas;
            } else if (c == '%') {
                PercentShift += 2;
            }
        }
        if (!afterPoint) Scale += pendingCommas;
    }
};

void WriteCustom(FormatWriter& w, const Number& n, std::string_view spec) {
    // Sections: positive;negative;zero.
    std::string_view sections[3];
    int sectionCount = 0;
    size_t start = 0;
    for (size_t i = 0; i <= spec.size(); ++i) {
        if (i < spec.size() && spec[i] == '\\') {
            ++i;
            continue;
        }
        // A semicolon inside quotes or after a backslash is literal text and does not end the
        // section. An unclosed quote moves to the last character, so that the next round reaches
        // the end and closes the section.
        if (i < spec.size() && (spec[i] == '\'' || spec[i] == '"')) {
            size_t end = spec.find(spec[i], i + 1);
            i = end == std::string_view::npos ? spec.size() - 1 : end;
            continue;
        }
        if (i == spec.size() || spec[i] == ';') {
            // Sections after the third are dropped.
            if (sectionCount < 3) sections[sectionCount++] = spec.substr(start, i - start);
            start = i + 1;
        }
    }

    Decimal d;
    n.Exact(d);
    bool negative = d.Negative && !d.IsZero();
    int chosen = 0;
    // An empty section falls back to the first one. A negative value then gets its minus from
    // writeSign, while a filled negative section, as in "0.0;(0.0)", shows the sign in its own
    // way.
    if (negative && sectionCount >= 2 && !sections[1].empty()) chosen = 1;
    if (d.IsZero() && sectionCount >= 3 && !sections[2].empty()) chosen = 2;
    CustomSection s{sections[chosen]};
    s.Analyse();

    // Scaling comes before rounding, so that the decimals apply to the number as shown. "0%" turns
    // 0.25 from Point 0 to Point 2 and prints 25%, and "0,," brings 5000000 from Point 7 to Point
    // 1 and prints 5.
    if (!d.IsZero()) d.Point += s.PercentShift - 3 * s.Scale;
    d.RoundDecimals(s.MaxDecimals);
    // The sign comes from the format itself in a negative section, and only for a value that does
    // not round to zero.
    bool writeSign = chosen == 0 && negative && !d.IsZero();

    int integerDigits = d.Point > 0 ? d.Point : 0;
    int totalInteger = integerDigits > s.MinInteger ? integerDigits : s.MinInteger;
    // Decimals the rounded value really has, then held between the limits of the section: 1.5 in
    // "0.0##" needs one, 1.25 needs two and 3 still gets the one it must show.
    int decimals = d.Count - d.Point;
    if (decimals < 0) decimals = 0;
    if (decimals > s.MaxDecimals) decimals = s.MaxDecimals;
    if (decimals < s.MinDecimals) decimals = s.MinDecimals;

    if (writeSign) w.Put('-');
    int placeholder = 0; // integer placeholders seen so far
    int fraction = 0;    // fraction placeholders seen so far
    bool afterPoint = false;
    // Writes the integer digit at a place counted from the right. A place beyond totalInteger
    // writes nothing, which is how an unused '#' vanishes, and a place the number lacks but
    // MinInteger asks for becomes '0'.
    auto writeIntegerDigit = [&](int fromRight) {
        int index = integerDigits - 1 - fromRight;
        if (fromRight < totalInteger) {
            w.Put(index >= 0 ? d.At(index) : '0');
            if (s.Group && fromRight > 0 && fromRight % 3 == 0) w.Put(',');
        }
    };
    const std::string_view text = s.Text;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\\') {
            if (i + 1 < text.size()) w.Put(text[++i]);
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t end = text.find(c, i + 1);
            if (end == std::string_view::npos) end = text.size();
            w.Put(text.substr(i + 1, end - i - 1));
            i = end;
            continue;
        }
        if ((c == '0' || c == '#') && !afterPoint) {
            int fromRight = s.IntegerPlaceholders - 1 - placeholder;
            // The number may have more digits than the format has placeholders, so the first
            // placeholder also writes all those to its left. 1234 in "0" writes 1, 2 and 3 here
            // and then 4. Literals between placeholders keep their place: 5551234 in "###-####"
            // gives 555-1234.
            if (placeholder == 0)
                for (int extra = totalInteger - 1; extra > fromRight; --extra)
                    writeIntegerDigit(extra);
            writeIntegerDigit(fromRight);
            ++placeholder;
            continue;
        }
        if ((c == '0' || c == '#') && afterPoint) {
            if (fraction < decimals) w.Put(d.At(d.Point + fraction));
            ++fraction;
            continue;
        }
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            // No placeholder before the point means that the integer digits were not written yet.
            // ".00" gives 12.50 for 12.5 but .50 for 0.5, where totalInteger is 0.
            if (s.IntegerPlaceholders == 0 && totalInteger > 0)
                for (int extra = totalInteger - 1; extra >= 0; --extra)
                    writeIntegerDigit(extra);
            // The point is left out when no decimals follow, so 3 in "0.##" is just 3.
            if (decimals > 0) w.Put('.');
            continue;
        }
        // Commas have done their work in Analyse and are not text. Other characters, the percent
        // sign among them, are copied below.
        if (c == ',') continue;
        w.Put(c);
    }
    if (!s.HasDigits && !s.HasPoint) return;
}

void WriteNumber(FormatSink& sink, const Number& n, std::string_view spec) {
    FormatWriter w(sink);
    // Infinities and NaN have no decimal digits, so they must leave before a Decimal is made. The
    // spec is not looked at for them.
    if (!n.Finite()) {
        if (std::isnan(n.Value))
            w.Put("NaN");
        else
            w.Put(n.Value < 0 ? "-Infinity" : "Infinity");
        return;
    }
    if (spec.empty()) {
        WriteStandard(w, n, "R");
        return;
    }
    // One letter followed by digits or nothing is a standard format, and an unknown letter there
    // is an error. Anything longer that starts with a letter, such as "v0.0", is a custom format.
    bool standard = (spec[0] >= 'A' && spec[0] <= 'Z') || (spec[0] >= 'a' && spec[0] <= 'z');
    if (standard) {
        bool digitsOnly = true;
        for (char c : spec.substr(1))
            digitsOnly = digitsOnly && c >= '0' && c <= '9';
        if (digitsOnly) {
            if (!WriteStandard(w, n, spec))
                throw FormatError(fmt::format("unknown number format '{}'", spec));
            return;
        }
    }
    WriteCustom(w, n, spec);
}

// ---------------------------------------------------------------------------------------------
// Dates and time spans

const char* const MonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};
// In the order of the value DayOfWeek is cast to, with Sunday as 0.
const char* const DayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The sign comes ahead of the padding and is not counted in minDigits, so -5 with two digits is
// -05.
void PutNumber(FormatWriter& w, int64_t value, int minDigits) {
    char tmp[24];
    int n = 0;
    bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        tmp[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (negative) w.Put('-');
    w.Zeros(minDigits - n);
    for (int i = n - 1; i >= 0; --i)
        w.Put(tmp[i]);
}

// Expects a valid position and returns at least 1, so the callers' loops move on each time.
int RunLength(std::string_view text, size_t at) {
    size_t end = at;
    while (end < text.size() && text[end] == text[at])
        ++end;
    return static_cast<int>(end - at);
}

/// Fraction digits of a tick count: 'f' always writes `count`, 'F' drops trailing zeros.
void PutFraction(FormatWriter& w, int64_t ticksOfSecond, int count, bool trim) {
    // The fraction is taken as a seven-digit number of ticks; more digits do not exist and would
    // not fit tmp.
    if (count > 7) throw FormatError("at most seven fraction digits");
    int64_t value = ticksOfSecond;
    // Cuts digits off and does not round: 1239999 with three digits gives 123, so a time is not
    // shown later than it is. Leading zeros survive, as the loop below fills exactly count places.
    for (int i = count; i < 7; ++i)
        value /= 10;
    char tmp[8];
    for (int i = count - 1; i >= 0; --i) {
        tmp[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    int keep = count;
    if (trim)
        while (keep > 0 && tmp[keep - 1] == '0')
            --keep;
    w.Put(std::string_view(tmp, keep));
}

/// Copies a quoted run or escaped character; returns false when text[i] is neither.
bool PutLiteral(FormatWriter& w, std::string_view text, size_t& i) {
    char c = text[i];
    if (c == '\\') {
        if (i + 1 >= text.size()) throw FormatError("format ends in an escape");
        w.Put(text[++i]);
        return true;
    }
    if (c == '\'' || c == '"') {
        size_t end = text.find(c, i + 1);
        if (end == std::string_view::npos) throw FormatError("unclosed quote in format");
        w.Put(text.substr(i + 1, end - i - 1));
        i = end;
        return true;
    }
    return false;
}

void WriteDateCustom(FormatWriter& w, const DateTime& t, std::string_view f) {
    for (size_t i = 0; i < f.size(); ++i) {
        if (PutLiteral(w, f, i)) continue;
        char c = f[i];
        int run = RunLength(f, i);
        switch (c) {
        // Two letters give the last two digits of the year, 24 for 2024. Other counts write the
        // whole year, padded to the length of the run.
        case 'y':
            if (run == 2)
                PutNumber(w, t.Year() % 100, 2);
            else
                PutNumber(w, t.Year(), run == 1 ? 1 : run);
            break;
        // Months count from 1, the table from 0. Three letters take the first three characters of
        // the English name.
        case 'M':
            if (run >= 4)
                w.Put(MonthNames[t.Month() - 1]);
            else if (run == 3)
                w.Put(std::string_view(MonthNames[t.Month() - 1], 3));
            else
                PutNumber(w, t.Month(), run);
            break;
        case 'd':
            if (run >= 4)
                w.Put(DayNames[static_cast<int>(t.DayOfWeek())]);
            else if (run == 3)
                w.Put(std::string_view(DayNames[static_cast<int>(t.DayOfWeek())], 3));
            else
                PutNumber(w, t.Day(), run);
            break;
        case 'H':
            PutNumber(w, t.Hour(), run > 2 ? 2 : run);
            break;
        case 'h':
            // On a 12-hour clock both midnight and noon are 12: hour 0 and hour 12 give 12, hour
            // 13 gives 1.
            PutNumber(w, t.Hour() % 12 == 0 ? 12 : t.Hour() % 12, run > 2 ? 2 : run);
            break;
        case 'm':
            PutNumber(w, t.Minute(), run > 2 ? 2 : run);
            break;
        case 's':
            PutNumber(w, t.Second(), run > 2 ? 2 : run);
            break;
        case 'f':
        case 'F':
            PutFraction(w, t.Ticks % TimeSpan::TicksPerSecond, run, c == 'F');
            break;
        case 't':
            w.Put(run == 1 ? std::string_view(t.Hour() < 12 ? "A" : "P")
                           : std::string_view(t.Hour() < 12 ? "AM" : "PM"));
            break;
        // The zone is written as UTC whatever the value, and so is the offset for 'z' below.
        case 'K':
            w.Put('Z');
            break;
        case 'z':
            w.Put(run == 1 ? "+0" : run == 2 ? "+00" : "+00:00");
            break;
        default:
            // Separators and letters without a meaning are copied with their whole run, so "HH:mm"
            // needs no quotes here, unlike in a time span format.
            w.Put(std::string_view(&f[i], static_cast<size_t>(run)));
            break;
        }
        // The loop adds one more, so this steps over the rest of the run.
        i += static_cast<size_t>(run) - 1;
    }
}

void WriteTimeSpanCustom(FormatWriter& w, const TimeSpan& span, std::string_view f) {
    // Parts of a span's magnitude; a custom format writes no sign of its own.
    uint64_t t = span.Ticks < 0 ? 0 - static_cast<uint64_t>(span.Ticks) : static_cast<uint64_t>(span.Ticks);
    for (size_t i = 0; i < f.size(); ++i) {
        if (PutLiteral(w, f, i)) continue;
        char c = f[i];
        int run = RunLength(f, i);
        switch (c) {
        case 'd':
            // Days are the whole count and do not wrap, while the hours, minutes and seconds below
            // are what is left over from the next larger unit. A span of 50 hours is 2 days and 2
            // hours.
            PutNumber(w, static_cast<int64_t>(t / TimeSpan::TicksPerDay), run);
            break;
        case 'h':
            PutNumber(w, static_cast<int64_t>(t / TimeSpan::TicksPerHour % 24), run > 2 ? 2 : run);
            break;
        case 'm':
            PutNumber(w, static_cast<int64_t>(t / TimeSpan::TicksPerMinute % 60), run > 2 ? 2 : run);
            break;
        case 's':
            PutNumber(w, static_cast<int64_t>(t / TimeSpan::TicksPerSecond % 60), run > 2 ? 2 : run);
            break;
        case 'f':
        case 'F':
            PutFraction(w, static_cast<int64_t>(t % TimeSpan::TicksPerSecond), run, c == 'F');
            break;
        default:
            // A bare separator is refused: "hh:mm" throws at the colon, "hh':'mm" works.
            throw FormatError(fmt::format("'{}' in a time span format must be quoted or escaped", c));
        }
        i += static_cast<size_t>(run) - 1;
    }
}

} // namespace

// The pointer carries no type, so it must point to a live DateTime. Single-letter formats are
// looked up first and lead to a custom pattern, apart from the ISO form.
void FormatArg::WriteDateTime(const void* value, std::string_view spec, FormatSink& sink) {
    const DateTime& t = *static_cast<const DateTime*>(value);
    FormatWriter w(sink);
    if (spec.empty() || spec == "O" || spec == "o") {
        char iso[28];
        w.Put(std::string_view(iso, t.WriteIso(iso)));
    } else if (spec == "s") {
        WriteDateCustom(w, t, "yyyy-MM-dd'T'HH:mm:ss");
    } else if (spec == "u") {
        WriteDateCustom(w, t, "yyyy-MM-dd HH:mm:ss'Z'");
    } else if (spec == "d") {
        WriteDateCustom(w, t, "MM/dd/yyyy");
    } else if (spec == "t") {
        WriteDateCustom(w, t, "HH:mm");
    } else if (spec == "T") {
        WriteDateCustom(w, t, "HH:mm:ss");
    } else if (spec == "g") {
        WriteDateCustom(w, t, "MM/dd/yyyy HH:mm");
    } else if (spec == "G") {
        WriteDateCustom(w, t, "MM/dd/yyyy HH:mm:ss");
    } else if (spec.size() == 1) {
        throw FormatError(fmt::format("unknown date format '{}'", spec));
    } else {
        WriteDateCustom(w, t, spec);
    }
}

// The pointer must be to a live TimeSpan. As for dates, a single character that names no standard
// format is an error and not a pattern.
void FormatArg::WriteTimeSpan(const void* value, std::string_view spec, FormatSink& sink) {
    const TimeSpan& span = *static_cast<const TimeSpan*>(value);
    FormatWriter w(sink);
    if (spec.empty() || spec == "c" || spec == "t" || spec == "T") {
        w.Put(span.ToString());
    } else if (spec.size() == 1) {
        throw FormatError(fmt::format("unknown time span format '{}'", spec));
    } else {
        WriteTimeSpanCustom(w, span, spec);
    }
}

// Numbers of all kinds go through one Number, and Custom passes the spec on to its writer. Bool,
// Char and String ignore the spec, so "{0:X}" on a string prints it unchanged.
void FormatArg::Write(std::string_view spec, FormatSink& sink) const {
    Number n;
    switch (mKind) {
    case Kind::Signed:
        n.IsInteger = true;
        n.Signed = true;
        n.SignedValue = mSigned;
        n.Bytes = mBytes;
        WriteNumber(sink, n, spec);
        return;
    case Kind::Unsigned:
        n.IsInteger = true;
        n.Signed = false;
        n.UnsignedValue = mUnsigned;
        n.Bytes = mBytes;
        WriteNumber(sink, n, spec);
        return;
    case Kind::Float:
        // Value holds the float widened to a double, and this flag lets the shortest form narrow
        // it again.
        n.IsFloat = true;
        n.Value = mFloat;
        WriteNumber(sink, n, spec);
        return;
    case Kind::Double:
        n.Value = mDouble;
        WriteNumber(sink, n, spec);
        return;
    case Kind::Bool:
        sink.Append(mBool ? std::string_view("True") : std::string_view("False"));
        return;
    case Kind::Char:
        sink.Append(mChar);
        return;
    case Kind::String:
        sink.Append(mString);
        return;
    case Kind::Custom:
        mWriter(mObject, spec, sink);
        return;
    }
}

// Placeholders have the form {index,width:format}, where width and format are optional. An
// argument may be used more than once or not at all. Arguments are written as soon as their
// placeholder is parsed, so an error further on leaves the earlier text in the sink.
void FormatInto(FormatSink& sink, std::string_view format, std::span<const FormatArg> args) {
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        size_t literalEnd = i;
        while (literalEnd < n && format[literalEnd] != '{' && format[literalEnd] != '}')
            ++literalEnd;
        if (literalEnd > i) sink.Append(format.substr(i, literalEnd - i));
        i = literalEnd;
        if (i >= n) break;

        // A doubled brace stands for one; a single closing brace outside a placeholder is an
        // error.
        if (format[i] == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                sink.Append('}');
                i += 2;
                continue;
            }
            throw FormatError(fmt::format("stray '}}' at {} in \"{}\"", i, format));
        }
        if (i + 1 < n && format[i + 1] == '{') {
            sink.Append('{');
            i += 2;
            continue;
        }
        const size_t open = i++;
        // Builds the error and leaves the throw to the caller. open keeps the position of the
        // brace, since i has moved on by then.
        auto fail = [&](const char* what) {
            return FormatError(fmt::format("{} in placeholder at {} of \"{}\"", what, open, format));
        };
        auto skipSpaces = [&] {
            while (i < n && format[i] == ' ')
                ++i;
        };
        skipSpaces();
        size_t index = 0;
        size_t digits = 0;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            // Checked after each digit, which keeps a long run of digits from overflowing index.
            // The width below is capped in the same way.
            if (index > 1'000'000) throw fail("index too large");
            ++i;
            ++digits;
        }
        if (digits == 0) throw fail("missing index");
        skipSpaces();
        int width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            skipSpaces();
            // A minus asks for left alignment, with the padding after the text.
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            size_t widthDigits = 0;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                width = width * 10 + (format[i] - '0');
                if (width > 10'000) throw fail("width too large");
                ++i;
                ++widthDigits;
            }
            if (widthDigits == 0) throw fail("missing width");
            skipSpaces();
        }
        std::string_view spec;
        if (i < n && format[i] == ':') {
            // The format runs up to the first closing brace, even one in quotes, and spaces in it
            // belong to it.
            size_t specStart = ++i;
            while (i < n && format[i] != '}') {
                if (format[i] == '{') throw fail("'{' inside a value format");
                ++i;
            }
            spec = format.substr(specStart, i - specStart);
        }
        if (i >= n || format[i] != '}') throw fail("unclosed placeholder");
        ++i;
        // Checked before the argument is touched, so a bad index throws and does not read past the
        // span.
        if (index >= args.size())
            throw FormatError(fmt::format("placeholder {{{}}} has no argument ({} given) in \"{}\"", index,
                                          args.size(), format));

        // Without a width the text can go straight to the sink and needs no buffer. An explicit
        // width of 0 is treated alike.
        if (width == 0) {
            args[index].Write(spec, sink);
            continue;
        }
        LocalSink local;
        args[index].Write(spec, local);
        std::string_view text = local.View();
        // The width counts bytes and is a minimum: longer text is written whole, and the test
        // keeps the unsigned subtraction from wrapping. For 42, "{0,5}" puts three spaces before
        // it and "{0,-5}" three after it.
        size_t pad = static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
        if (!left) AppendRepeated(sink, ' ', pad);
        sink.Append(text);
        if (left) AppendRepeated(sink, ' ', pad);
    }
}

} // namespace Engine
