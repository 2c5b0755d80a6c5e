#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Color.h"

namespace platform {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label. The text may carry rich-text tags (<b>, <i>, <color=#fff>, <size=20>) which
// the renderer interprets while richText is on; PlainText() is what a reader sees.
class Text final : public Component {
public:
    std::string text;
    int fontSize = 14;
    Color color = Color::Black();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;

    void SetText(std::string value) { text = std::move(value); }
    const std::string& GetText() const { return text; }

    // The text without its rich-text tags (unchanged while richText is off).
    std::string PlainText() const;
    // Removes the tags this widget understands; anything else in angle brackets is kept.
    static std::string StripRichText(std::string_view text);
};

}  // namespace platform
