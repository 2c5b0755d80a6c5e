#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace player {

class MinimapObject;

// One icon of the minimap, on a copy of the minimap's icon template: it follows its target
// object, placed by its rect's anchor offset from the map's centre. When it becomes active it
// takes its target's picture (if the target has one) and colour; an icon without a target (the
// template itself) leaves its own alone.
class MinimapIcon : public platform::Component {
public:
    platform::Ref<MinimapObject> target;
    platform::Ref<platform::Image> image;
    platform::Ref<platform::RectPlacement> iconRect;

    void OnEnable() override;
};

}  // namespace player
