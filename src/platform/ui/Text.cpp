/*
 * Produces the readable text of a label in one left-to-right scan that drops recognised tags and
 * copies everything else. Tags are judged one at a time and never paired, so a lone closing tag is
 * removed too.
 */
#include "platform/ui/Text.h"

#include <array>
#include <cctype>
#include <string_view>

namespace platform {
namespace {

// Only a is lowered, so b must already be in lower case. The cast matters because tolower is
// undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Whether the inside of <...> is a tag we understand: a known name, closing (/name) or opening,
// where the opening form of a valued tag carries =value.
bool IsRichTextTag(std::string_view inside) {
    struct Tag {
        std::string_view name;
        bool takesValue;
    };
    static constexpr std::array<Tag, 5> kTags{
        {{"b", false}, {"i", false}, {"size", true}, {"color", true}, {"material", true}}};
    bool closing = !inside.empty() && inside.front() == '/';
    if (closing) inside.remove_prefix(1);
    std::size_t equals = inside.find('=');
    std::string_view name = inside.substr(0, equals);
    // A value needs at least one character: "size=20" is a tag, "size=" and "size" are not. The
    // closing form takes none, so "/size" passes and "/size=20" does not.
    bool hasValue = equals != std::string_view::npos && equals + 1 < inside.size();
    for (const Tag& tag : kTags) {
        if (!SameLetters(name, tag.name)) continue;
        if (closing) return equals == std::string_view::npos;
        return tag.takesValue ? hasValue : equals == std::string_view::npos;
    }
    return false;
}

}  // namespace

std::string Text::StripRichText(std::string_view source) {
    std::string out;
    out.reserve(source.size());
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '<') {
            std::size_t close = source.find('>', i + 1);
            if (close != std::string_view::npos &&
                IsRichTextTag(source.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        // After a failed match only this one character is copied, so a tag right behind a stray
        // bracket is still found: "a<<b>c" becomes "a<c".
        out.push_back(source[i]);
        ++i;
    }
    return out;
}

std::string Text::PlainText() const {
    return richText ? StripRichText(text) : text;
}

}  // namespace platform
