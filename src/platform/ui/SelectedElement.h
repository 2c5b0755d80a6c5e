#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// The widget that has the focus (the last one pressed, or the one code selected), shared by
// the whole user interface of the current world. Reads as none once that object is destroyed.
class SelectedElement {
public:
    static Ref<GameObject> Current();
    static void Set(GameObject* object);
    static void Clear();
};

}  // namespace platform
