/*
 * Writes text as a quoted JSON literal in one pass, appending to what the string already holds.
 * ASCII is copied or escaped byte by byte; a byte from 0x80 up first goes through the UTF-8 check,
 * which decides whether a whole sequence is copied or that single byte is escaped.
 */
#include "platform/core/JsonText.h"

namespace platform {
namespace {
constexpr char kHex[] = "0123456789abcdef";

void AppendByteEscape(std::string& out, unsigned char byte) {
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xf];
}
}  // namespace

std::size_t Utf8SequenceLength(std::string_view text) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80) return 1;
    // The second byte's range depends on the lead: it rules out overlong forms, the UTF-16
    // surrogates (U+D800..U+DFFF) and code points past U+10FFFF.
    std::size_t length = 0;
    // The usual range of a continuation byte; some leads below narrow one end of it. Lead 0xe0
    // raises low to 0xa0, so e0 80 80, an overlong zero, gives 0.
    unsigned char low = 0x80, high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // Must come before the reads at index 1 and up: a text cut short, such as e2 82 alone, ends
    // here.
    if (text.size() < length) return 0;
    if (at(1) < low || at(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (at(i) < 0x80 || at(i) > 0xbf) return 0;
    return length;
}

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    AppendByteEscape(out, byte);
                } else if (byte >= 0x80) {
                    const std::size_t length = Utf8SequenceLength(text.substr(i));
                    if (length == 0) {
                        AppendByteEscape(out, byte);
                    } else {
                        out.append(text.substr(i, length));
                        i += length;
                        // i already stands past the sequence; reaching the ++i below would skip a
                        // byte.
                        continue;
                    }
                } else {
                    out += c;
                }
        }
        ++i;
    }
    out += '"';
}

}  // namespace platform
