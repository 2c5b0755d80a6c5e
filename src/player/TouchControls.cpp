/*
 * Builds the touch controls' canvas and keeps its buttons where the player's layout puts them.
 * BuildTouchControls lays a stick zone over the left half and a look zone over the right, then
 * makes one button for each entry of TouchLayout::Controls and hands their placements to the
 * component. ApplyLayout later walks the same entries and pairs them with the buttons by index, so
 * both must keep one order. It runs on activation and whenever the canvas size changes.
 */
#include "player/TouchControls.h"

#include <string>

#include "campaign/CanvasOrder.h"
#include "platform/core/World.h"
#include "platform/shooter/TouchButton.h"
#include "platform/shooter/TouchLook.h"
#include "platform/shooter/TouchStick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/TouchOnlyArea.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/WidgetFactory.h"
#include "player/AutoFire.h"
#include "player/HudPictures.h"

namespace player {
namespace {

using platform::Color;
using platform::GameObject;
using Factory = platform::WidgetFactory;

// Seen, not in the way: the faces let the scene show through.
const Color kFace(1, 1, 1, 0.3f);
// A press shows as a face twice as opaque, 0.6 against 0.3.
const Color kFacePressed(1, 1, 1, 0.6f);
const Color kLabel(1, 1, 1, 0.85f);
// Sizes both the stick's working radius and the drawn ring, which is 280 across; a change here
// keeps the two in step.
constexpr float kStickRadius = 140;
// Where the stick rests until a thumb lands, from the screen's lower-left corner.
constexpr platform::Vector2 kStickRest{300, 300};

// An area that fingers press and the mouse passes through.
GameObject* TouchArea(const char* name, GameObject* parent, platform::Vector2 anchorMin,
                      platform::Vector2 anchorMax) {
    GameObject* area = Factory::Widget(name, parent, anchorMin, anchorMax);
    // Fully transparent, because the zones together cover the whole screen and must not tint the
    // scene.
    Factory::Panel(area, Color::Clear());
    area->AddComponent<platform::TouchOnlyArea>();
    return area;
}

GameObject* Disc(const char* name, GameObject* parent, const char* picture, float size,
                 Color color) {
    // Anchored to the parent's lower-left corner, which is what kStickRest is measured from. The
    // stick zone starts at the screen's own corner, so the two agree.
    GameObject* disc = Factory::At(name, parent, {0, 0}, {size, size}, kStickRest);
    disc->AddComponent<platform::Image>([&](platform::Image& image) {
        image.picture = platform::Pictures::Load(picture);
        image.color = color;
    });
    return disc;
}

GameObject* BuildButton(const TouchControlEntry& control, GameObject* parent) {
    GameObject* object = Factory::At(std::string(control.name) + "Button", parent, control.anchor,
                                     {control.size, control.size}, control.offset);
    // An entry with an empty control name has no input to press and becomes the auto-fire switch;
    // any other entry becomes a TouchButton.
    const bool autoFire = std::string_view(control.control).empty();
    platform::Image* face = object->AddComponent<platform::Image>([&](platform::Image& image) {
        image.picture = platform::Pictures::Load(autoFire ? "UI/AutoFireOff" : "UI/Disc");
        image.color = autoFire ? Color(1, 1, 1, 0.8f) : kFace;
        image.preserveAspect = true;
    });
    if (autoFire) {
        // The auto-fire switch: a press toggles it, its face tells whether it is on.
        auto* button = object->AddComponent<platform::Button>(
            [](platform::Button& b) { b.drawFrame = false; });
        auto* switcher = object->AddComponent<AutoFire>([](AutoFire& a) {
            a.On = platform::Pictures::Load("UI/AutoFireOn");
            a.Off = platform::Pictures::Load("UI/AutoFireOff");
        });
        // Holds a Ref instead of the bare pointer and looks it up at each press, so a press after
        // the switch is gone does nothing.
        button->AddLayoutListener([ref = platform::Ref<AutoFire>(switcher)] {
            if (AutoFire* live = ref.Get()) live->AutoFireButton();
        });
        // Leaves before the TouchButton and the label are added: the switch's picture alone tells
        // its state.
        return object;
    }
    // The image has to exist by now, since the button is given its face to recolour while pressed.
    object->AddComponent<platform::TouchButton>([&](platform::TouchButton& b) {
        b.control = control.control;
        b.hold = control.hold;
        b.face = face;
        b.pressedColor = kFacePressed;
    });
    // The label is a child stretched over the button, with a text size worked out from both the
    // caption and the button's size.
    Factory::Label(Factory::Stretched(std::string(control.name) + "Label", object), control.label,
                   TouchLayout::LabelSize(control.label, control.size),
                   platform::TextAlignment::MiddleCenter, kLabel);
    return object;
}

}  // namespace

void TouchControls::OnEnable() {
    // Loads the layout anew, so one changed while the controls were inactive takes effect when
    // they return.
    ApplyLayout();
}

void TouchControls::Update() {
    const platform::Canvas* canvas = platform::CanvasOf(gameObject());
    // A rotated or resized screen gives another canvas size, and positions fitted to the old one
    // may no longer suit it. While the size stays the same, nothing is loaded or moved.
    if (canvas && canvas->Size() != laidOutFor_) ApplyLayout();
}

void TouchControls::ApplyLayout() {
    const platform::Canvas* canvas = platform::CanvasOf(gameObject());
    // Without a canvas the landscape size stands in. Update then fits again once a canvas of
    // another size is found.
    const platform::Vector2 size = canvas ? canvas->Size() : TouchLayout::kLandscapeCanvas;
    // Recorded for Update; without it the layout would be applied again on every call.
    laidOutFor_ = size;
    const auto controls = TouchLayout::Controls();
    // A button that is gone leaves an empty slot that is skipped, so the ones after it stay paired
    // with their own entries. The loaded placement is fitted to the present size before it is
    // applied.
    for (std::size_t i = 0; i < controls.size() && i < buttons.size(); ++i)
        if (platform::RectPlacement* widget = buttons[i].Get())
            TouchLayout::Apply(
                *widget, controls[i],
                TouchLayout::Fit(controls[i], TouchLayout::Load(controls[i], size), size));
}

TouchControls* BuildTouchControls() {
    // Goes before the discs and buttons, which load their pictures by name as they are built.
    RegisterHudPictures();
    GameObject* canvas = Factory::Canvas("TouchControls", campaign::CanvasOrder::kTouchControls);
    // The canvas takes its reference resolution from TouchLayout, as the sizes and offsets of the
    // entries do.
    canvas->GetComponent<platform::Canvas>()->referenceResolution = TouchLayout::kReference;
    GameObject* stickArea = TouchArea("MoveStickZone", canvas, {0, 0}, {0.5f, 1});
    GameObject* base = Disc("StickBase", stickArea, "UI/Ring", 2 * kStickRadius, kFace);
    GameObject* knob = Disc("StickKnob", stickArea, "UI/Disc", 120, Color(1, 1, 1, 0.45f));
    stickArea->AddComponent<platform::TouchStick>([&](platform::TouchStick& stick) {
        stick.radius = kStickRadius;
        stick.stickBase = base->GetComponent<platform::RectPlacement>();
        stick.knob = knob->GetComponent<platform::RectPlacement>();
    });
    TouchArea("LookZone", canvas, {0.5f, 0}, {1, 1})->AddComponent<platform::TouchLook>();
    std::vector<platform::Ref<platform::RectPlacement>> buttons;
    // One placement for each entry, in the entries' order, as ApplyLayout expects.
    for (const TouchControlEntry& control : TouchLayout::Controls())
        buttons.emplace_back(BuildButton(control, canvas)->GetComponent<platform::RectPlacement>());
    // Added last, when all the buttons exist. The list is moved into the component, so the local
    // one must not be used afterwards.
    return canvas->AddComponent<TouchControls>(
        [&buttons](TouchControls& c) { c.buttons = std::move(buttons); });
}

}  // namespace player
