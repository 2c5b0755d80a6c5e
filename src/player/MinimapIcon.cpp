/*
 * Dresses an icon from its target's config on enabling, so the target must be set before
 * activation.
 */
#include "player/MinimapIcon.h"

#include "platform/core/GameObject.h"
#include "player/MinimapObject.h"

namespace player {

void MinimapIcon::OnEnable() {
    // Both references are refreshed even when there is no target.
    image = GetComponent<platform::Image>();
    iconRect = GetComponent<platform::RectPlacement>();
    const MinimapObject* tracked = target.Get();
    platform::Image* picture = image.Get();
    if (!tracked || !picture) return;
    if (tracked->config().icon) picture->picture = tracked->config().icon;
    picture->color = tracked->config().color;
}

}  // namespace player
