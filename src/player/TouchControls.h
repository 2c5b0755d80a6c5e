#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectPlacement.h"
#include "player/TouchLayout.h"

namespace player {

// The on-screen controls of a mission, for a player on a phone: the move stick's area over the
// left half of the screen (the thumb's landing place is its centre), the look area over the
// right half, and the round buttons (fire, auto-fire, aim, reload, grenade, jump, crouch,
// pause), semi-transparent over the HUD, each where the player's touch layout puts it when
// the controls become active and again whenever the screen changes shape (a phone turned over,
// a window resized). The mouse passes through both areas; the buttons also take
// clicks. On the "TouchControls" canvas.
class TouchControls final : public platform::Component {
public:
    // Each button's widget, in TouchLayout::Controls() order.
    std::vector<platform::Ref<platform::RectPlacement>> buttons;

    // Places the buttons as the stored layout says, moved in where the screen is smaller.
    void ApplyLayout();

    void OnEnable() override;
    void Update() override;

private:
    platform::Vector2 laidOutFor_;  // the canvas size of the last layout
};

// "TouchControls" (canvas, TouchControls) > "MoveStickZone" (TouchStick, with "StickBase" and
// "StickKnob"), "LookZone" (TouchLook), then "<name>Button" for each control of the layout
// with its label "<name>Label" ("AutoFireButton" is the auto-fire switch, an AutoFire with
// its button).
TouchControls* BuildTouchControls();

}  // namespace player
