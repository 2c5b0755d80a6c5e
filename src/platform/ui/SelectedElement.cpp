/*
 * Stores the selection as one handle in a service of the current world, looked up afresh on each
 * call, so each world has its own.
 */
#include "platform/ui/SelectedElement.h"

#include "platform/core/World.h"

namespace platform {
namespace {
struct Selection {
    Ref<GameObject> current;
};
Ref<GameObject>& Selected() {
    return World::Current().Service<Selection>().current;
}
}  // namespace

Ref<GameObject> SelectedElement::Current() {
    return Selected();
}

void SelectedElement::Set(GameObject* object) {
    Selected() = Ref<GameObject>(object);
}

void SelectedElement::Clear() {
    Selected().Reset();
}

}  // namespace platform
