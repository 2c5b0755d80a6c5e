#include "platform/render/WindowInput.h"

#include <SDL.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {

// A press that moves farther than this (in canvas units) becomes a drag, not a click.
constexpr float kDragThreshold = 12;

Vector2 WindowFraction(Uint32 windowId, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    int width = 1, height = 1;
    if (window) SDL_GetWindowSize(window, &width, &height);
    return {static_cast<float>(x) / static_cast<float>(width > 0 ? width : 1),
            1 - static_cast<float>(y) / static_cast<float>(height > 0 ? height : 1)};
}

// The nearest object, the item's own first, that holds an active drag handler; it stops at
// the canvas.
GameObject* DragTargetOf(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        GameObject& candidate = t->gameObject();
        for (const auto& component : candidate.Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<DragHandler*>(component.get()))
                return &candidate;
        if (candidate.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Slider* SliderOf(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->Parent()) {
        if (Slider* slider = t->gameObject().GetComponent<Slider>();
            slider && slider->IsActiveAndEnabled())
            return slider;
        if (t->gameObject().GetComponent<Canvas>()) break;
    }
    return nullptr;
}

template <class Step>
void DeliverDrag(GameObject& object, Step step) {
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<DragHandler*>(&component)) step(*handler);
    }
}

float KeyAxis(const Uint8* keys, SDL_Scancode plusA, SDL_Scancode plusB, SDL_Scancode minusA,
              SDL_Scancode minusB) {
    float value = 0;
    if (keys[plusA] || keys[plusB]) value += 1;
    if (keys[minusA] || keys[minusB]) value -= 1;
    return value;
}

}  // namespace

void WindowInput::Pump(World& world) {
    float mouseDx = 0, mouseDy = 0;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                world.RequestQuit();
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE && !event.key.repeat)
                    Input::Hold("Pause");
                break;
            case SDL_KEYUP:
                if (event.key.keysym.scancode == SDL_SCANCODE_ESCAPE) Input::Release("Pause");
                break;
            case SDL_MOUSEMOTION:
                mouseDx += static_cast<float>(event.motion.xrel);
                mouseDy += static_cast<float>(event.motion.yrel);
                if (pointerDown_)
                    PointerMoved(
                        WindowFraction(event.motion.windowID, event.motion.x, event.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    PointerDown(world, WindowFraction(event.button.windowID, event.button.x,
                                                      event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    PointerUp(world, WindowFraction(event.button.windowID, event.button.x,
                                                    event.button.y));
                break;
            default:
                break;
        }
    }
    if (mouseDx != 0 || mouseDy != 0) {
        Input::SetAxis("Mouse X", mouseDx * kMouseAxisPerPixel);
        Input::SetAxis("Mouse Y", -mouseDy * kMouseAxisPerPixel);
        mouseMoved_ = true;
    } else if (mouseMoved_) {
        Input::SetAxis("Mouse X", 0);
        Input::SetAxis("Mouse Y", 0);
        mouseMoved_ = false;
    }
    FeedKeyAxes();
}

void WindowInput::PointerDown(World& world, Vector2 fraction) {
    pointerDown_ = true;
    dragging_ = false;
    pressAt_ = lastAt_ = fraction;
    pressed_.Reset();
    sliding_.Reset();
    dragTarget_.Reset();
    CollectUi(world, ui_);
    const int hit = HitTest(ui_, fraction);
    if (hit < 0) {
        // Nothing of the UI under the pointer: the press is the game's.
        Input::Hold("Fire");
        firing_ = true;
        return;
    }
    const UiItem& item = ui_[static_cast<std::size_t>(hit)];
    canvasSize_ = item.canvasSize;
    if (Slider* slider = SliderOf(*item.object)) {
        sliding_ = slider;
        SlideTo(fraction);
        return;
    }
    pressed_ = PressedButton(item);
    dragTarget_ = DragTargetOf(*item.object);
}

void WindowInput::PointerMoved(Vector2 fraction) {
    if (sliding_) {
        SlideTo(fraction);
        return;
    }
    GameObject* target = dragTarget_.Get();
    if (!target) return;
    auto toCanvas = [this](Vector2 f) { return Vector2(f.x * canvasSize_.x, f.y * canvasSize_.y); };
    const Vector2 at = toCanvas(fraction);
    if (!dragging_) {
        const Vector2 start = toCanvas(pressAt_);
        if ((at - start).Magnitude() < kDragThreshold) return;
        dragging_ = true;
        pressed_.Reset();  // a drag is not a click
        DeliverDrag(*target, [&](DragHandler& h) { h.OnBeginDrag({start, {0, 0}}); });
        lastAt_ = pressAt_;
    }
    const Vector2 delta = at - toCanvas(lastAt_);
    lastAt_ = fraction;
    if (GameObject* live = dragTarget_.Get())
        DeliverDrag(*live, [&](DragHandler& h) { h.OnDrag({at, delta}); });
}

void WindowInput::PointerUp(World& world, Vector2 fraction) {
    if (!pointerDown_) return;
    pointerDown_ = false;
    if (firing_) {
        Input::Release("Fire");
        firing_ = false;
    }
    if (dragging_) {
        if (GameObject* target = dragTarget_.Get()) {
            const Vector2 at{fraction.x * canvasSize_.x, fraction.y * canvasSize_.y};
            DeliverDrag(*target, [&](DragHandler& h) { h.OnEndDrag({at, {0, 0}}); });
        }
        dragging_ = false;
        return;
    }
    Button* pressed = pressed_.Get();
    pressed_.Reset();
    sliding_.Reset();
    if (!pressed) return;
    // A click counts when the release is over the same button as the press.
    CollectUi(world, ui_);
    const int hit = HitTest(ui_, fraction);
    if (hit >= 0 && PressedButton(ui_[static_cast<std::size_t>(hit)]) == pressed) pressed->Click();
}

void WindowInput::SlideTo(Vector2 fraction) {
    Slider* slider = sliding_.Get();
    if (!slider) return;
    const RectPlacement* placement = slider->GetComponent<RectPlacement>();
    if (!placement) return;
    const UiRect rect = placement->CanvasRect();
    if (rect.width <= 0) return;
    const float x = fraction.x * canvasSize_.x;
    slider->SetNormalizedValue((x - rect.x) / rect.width);
}

void WindowInput::FeedKeyAxes() {
    const Uint8* keys = SDL_GetKeyboardState(nullptr);
    const float horizontal =
        KeyAxis(keys, SDL_SCANCODE_D, SDL_SCANCODE_RIGHT, SDL_SCANCODE_A, SDL_SCANCODE_LEFT);
    const float vertical =
        KeyAxis(keys, SDL_SCANCODE_W, SDL_SCANCODE_UP, SDL_SCANCODE_S, SDL_SCANCODE_DOWN);
    if (horizontal != horizontal_) Input::SetAxis("Horizontal", horizontal);
    if (vertical != vertical_) Input::SetAxis("Vertical", vertical);
    horizontal_ = horizontal;
    vertical_ = vertical;
}

}  // namespace platform
