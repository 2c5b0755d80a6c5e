#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"

namespace platform {

// An on-screen button that acts the moment a finger comes down on it: a holding one holds its
// named control for as long as a finger stays on it ("Fire", "Aim"), another presses it once
// ("Jump", "Reload", "Pause"). Several fingers may be on it; it lets go when the last lifts,
// or when it is hidden. Its face brightens while pressed.
class TouchButton final : public Component, public PointerHandler {
public:
    std::string control;
    bool hold = false;
    Ref<Image> face;
    Color pressedColor{1, 1, 1, 0.7f};

    bool Pressed() const { return fingers_ > 0; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Awake() override;
    void OnDisable() override;

private:
    void Show(bool pressed);

    int fingers_ = 0;
    Color restColor_;
};

}  // namespace platform
