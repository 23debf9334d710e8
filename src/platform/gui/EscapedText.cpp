/*
 * Walks a byte string from sequence to sequence, copying the valid ones and writing the other
 * bytes as hex escapes.
 */
#include "platform/gui/EscapedText.h"

#include <algorithm>
#include <cstdio>

namespace parkade::gui {

namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 (overlong forms and surrogates are invalid).
std::size_t sequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    // The second byte has a narrower range after four lead bytes: E0 and F0 raise the low end to
    // shut out overlong forms, ED lowers the high end against surrogates, F4 against values past
    // U+10FFFF.
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        n = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
    } else
        return 0;
    // A sequence cut off by the end of the string is invalid, and this test keeps the reads below
    // in range.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

}  // namespace

std::string escapedText(const std::string& raw) {
    // Plain ASCII, as most names are, needs no walk through the sequences.
    if (std::all_of(raw.begin(), raw.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return raw;
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        if (const std::size_t n = sequenceLength(raw, i)) {
            out.append(raw, i, n);
            i += n;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(raw[i]));
        out += hex;
        // Steps one byte, not a whole sequence, so valid text right after a bad byte survives:
        // 0xE9 followed by "a" gives "\xE9a".
        ++i;
    }
    return out;
}

}  // namespace parkade::gui
