/*
 * Switches a canvas's reference resolution and its parts' positions between two sets by comparing
 * screen height with width, a square screen counting as across.
 */
#include "player/UprightLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace player {

// Must run before the first Apply, which overwrites these same fields: read later, the across
// values could already be the upright ones.
void UprightLayout::Awake() {
    if (const platform::Canvas* canvas = GetComponent<platform::Canvas>())
        acrossReference_ = canvas->referenceResolution;
    for (Part& part : parts)
        if (const platform::RectPlacement* rect = part.rect.Get())
            part.across = rect->anchoredPosition;
}

void UprightLayout::OnEnable() {
    Apply();
}

void UprightLayout::LateUpdate() {
    Apply();
}

void UprightLayout::Apply() {
    const bool upright = platform::Screen::HeightIn(gameObject().world()) >
                         platform::Screen::WidthIn(gameObject().world());
    if (platform::Canvas* canvas = GetComponent<platform::Canvas>())
        canvas->referenceResolution = upright ? uprightReference : acrossReference_;
    for (const Part& part : parts)
        if (platform::RectPlacement* rect = part.rect.Get())
            rect->anchoredPosition = upright ? part.upright : part.across;
}

}  // namespace player
