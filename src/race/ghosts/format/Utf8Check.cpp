/*
 * Checks text one code point at a time: the lead byte sets how many continuation bytes follow, and
 * the decoded value is then tested for range. Empty text is valid.
 */
#include "race/ghosts/format/Utf8Check.h"

#include <cstdint>

namespace Tandor {

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        std::uint8_t b = *p++;
        if (b < 0x80) continue;
        int extra;
        std::uint32_t cp;
        // C0 and C1 are left out because they could only begin overlong forms.
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (end - p < extra) return false;
        for (int i = 0; i < extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        p += extra;
        // Overlong forms show up as values too small for their length: E0 80 80 decodes to 0,
        // below 0x800.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
        if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    }
    return true;
}

} // namespace Tandor
