#include "platform/ui/SelectedElement.h"

namespace platform {
namespace {
Ref<GameObject> gSelected;
}  // namespace

Ref<GameObject> SelectedElement::Current() {
    return gSelected;
}

void SelectedElement::Set(GameObject* object) {
    gSelected = Ref<GameObject>(object);
}

void SelectedElement::Clear() {
    gSelected.Reset();
}

}  // namespace platform
