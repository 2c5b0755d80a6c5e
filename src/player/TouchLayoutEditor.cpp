#include "player/TouchLayoutEditor.h"

#include <cmath>
#include <string>

#include "platform/core/Format.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawList.h"
#include "player/TouchLayout.h"

namespace player {
namespace {
const platform::Color kHandle(1, 1, 1, 0.35f);
const platform::Color kHandleSelected(1, 0.7f, 0.2f, 0.75f);
}  // namespace

// The flag keeps OnEnable and Update from doing anything in an instance that was not the one kept.
void TouchLayoutEditor::Awake() {
    duplicate_ = !Instance.KeepFirstPersistent(*this);
}

void TouchLayoutEditor::OnEnable() {
    if (duplicate_) return;
    bindings_.clear();
    bindings_.push_back(platform::BindClick(ResetButton, [this] { Reset(); }));
    bindings_.push_back(platform::BindClick(DoneButton, [this] { Hide(); }));
    if (platform::Slider* slider = SizeSlider.Get()) {
        // The range is set before the listener is added, so a value change it causes cannot reach
        // Resize and store a size.
        slider->SetMinValue(TouchLayout::kMinSize);
        slider->SetMaxValue(TouchLayout::kMaxSize);
        bindings_.push_back(
            slider->onValueChanged.AddListener([this](float size) { Resize(size); }));
    }
}

void TouchLayoutEditor::OnDisable() {
    bindings_.clear();
}

void TouchLayoutEditor::Show() {
    if (platform::GameObject* root = TouchLayoutEditorRoot.Get()) root->SetActive(true);
    PlaceAll();
    Select(selected_ >= 0 ? selected_ : static_cast<int>(handles.size()) - 1);
}

// A screen turned over while the editor is open: the stand-ins show that shape's layout, so the
// next drag stores a placement made on it.
void TouchLayoutEditor::Update() {
    if (duplicate_ || !IsShown() || CanvasSize() == placedFor_) return;
    PlaceAll();
    // The other shape stores its own sizes, so the slider and text are read again.
    Select(selected_);
}

void TouchLayoutEditor::PlaceAll() {
    placedFor_ = CanvasSize();
    for (int i = 0; i < static_cast<int>(handles.size()); ++i) Place(i);
}

void TouchLayoutEditor::Hide() {
    if (platform::GameObject* root = TouchLayoutEditorRoot.Get()) root->SetActive(false);
}

bool TouchLayoutEditor::IsShown() const {
    const platform::GameObject* root = TouchLayoutEditorRoot.Get();
    return root && root->ActiveInHierarchy();
}

platform::Vector2 TouchLayoutEditor::CanvasSize() const {
    const platform::Canvas* canvas = platform::CanvasOf(gameObject());
    return canvas ? canvas->Size() : TouchLayout::kLandscapeCanvas;
}

// The stand-in where the stored layout (fitted to this screen) says.
void TouchLayoutEditor::Place(int index) {
    const auto controls = TouchLayout::Controls();
    if (index < 0 || index >= static_cast<int>(handles.size()) ||
        index >= static_cast<int>(controls.size()))
        return;
    platform::RectPlacement* handle = handles[static_cast<std::size_t>(index)].Get();
    if (!handle) return;
    const TouchControlEntry& control = controls[static_cast<std::size_t>(index)];
    // The fitted placement is shown but not saved, so opening the editor on a smaller screen
    // leaves the stored layout alone.
    TouchLayout::Apply(
        *handle, control,
        TouchLayout::Fit(control, TouchLayout::Load(control, CanvasSize()), CanvasSize()));
}

void TouchLayoutEditor::Select(int index) {
    if (index < 0 || index >= static_cast<int>(handles.size())) return;
    selected_ = index;
    for (std::size_t i = 0; i < handles.size(); ++i)
        if (platform::RectPlacement* handle = handles[i].Get())
            if (auto* image = handle->GetComponent<platform::Image>())
                image->color = static_cast<int>(i) == index ? kHandleSelected : kHandle;
    const platform::RectPlacement* handle = handles[static_cast<std::size_t>(index)].Get();
    if (!handle) return;
    const TouchPlacement placement = TouchLayout::Read(*handle);
    // A notifying set would call Resize, which saves and calls Select again.
    if (platform::Slider* slider = SizeSlider.Get()) slider->SetValueWithoutNotify(placement.size);
    if (platform::Text* text = SizeText.Get())
        text->SetText(std::string(TouchLayout::Controls()[static_cast<std::size_t>(index)].name) +
                      ": " + platform::Format::Int(std::lround(placement.size)));
}

void TouchLayoutEditor::Move(int index, platform::Vector2 delta) {
    const auto controls = TouchLayout::Controls();
    if (index < 0 || index >= static_cast<int>(handles.size())) return;
    platform::RectPlacement* handle = handles[static_cast<std::size_t>(index)].Get();
    if (!handle) return;
    const TouchControlEntry& control = controls[static_cast<std::size_t>(index)];
    // Starts from the widget, not the store, so the fractions of small drags add up instead of
    // being rounded away. Fire at x -250, size 230, dragged 200 right on a 1920 wide canvas would
    // be at -50; Fit stops it at -115, half its size from the edge.
    TouchPlacement placement = TouchLayout::Read(*handle);
    placement.offset = placement.offset + delta;
    // The stand-in follows the finger exactly; the store keeps whole units.
    placement = TouchLayout::Fit(control, placement, CanvasSize());
    TouchLayout::Apply(*handle, control, placement);
    TouchLayout::Save(control, placement, CanvasSize());
}

void TouchLayoutEditor::Resize(float size) {
    const auto controls = TouchLayout::Controls();
    if (selected_ < 0 || selected_ >= static_cast<int>(handles.size())) return;
    platform::RectPlacement* handle = handles[static_cast<std::size_t>(selected_)].Get();
    if (!handle) return;
    const TouchControlEntry& control = controls[static_cast<std::size_t>(selected_)];
    TouchPlacement placement = TouchLayout::Read(*handle);
    placement.size = size;
    // Growing near an edge also moves the button: Crouch at y 130 enlarged to 320 needs 160 below
    // its centre, so 160 is stored, and shrinking it again does not bring 130 back.
    placement = TouchLayout::Save(control, TouchLayout::Fit(control, placement, CanvasSize()),
                                  CanvasSize());
    TouchLayout::Apply(*handle, control, placement);
    Select(selected_);
}

void TouchLayoutEditor::Reset() {
    TouchLayout::Reset();
    for (int i = 0; i < static_cast<int>(handles.size()); ++i) Place(i);
    Select(selected_);
}

void TouchLayoutHandle::OnPointerDown(const platform::PointerEvent&) {
    if (TouchLayoutEditor* owner = editor.Get()) owner->Select(index);
}

void TouchLayoutHandle::OnDrag(const platform::DragEvent& event) {
    if (TouchLayoutEditor* owner = editor.Get()) owner->Move(index, event.delta);
}

}  // namespace player
