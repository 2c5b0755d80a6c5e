#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace player {

// The editor of the touch layout, opened from the settings screen: every button of a mission's
// touch controls shown where it sits, to be dragged where the player's thumbs want it; the one
// last touched takes the size slider; Reset puts every button back where it started, Done
// closes; the stand-ins follow the screen turning over while it is open. Each change is stored
// at once (TouchLayout) and the next mission shows it. One for the
// whole run, like the settings screen: the first one created takes Instance and survives scene
// loads; a later one removes itself.
class TouchLayoutEditor final : public platform::Component {
public:
    static inline platform::WorldInstance<TouchLayoutEditor> Instance;

    platform::Ref<platform::GameObject> TouchLayoutEditorRoot;
    // Each button's stand-in, in TouchLayout::Controls() order.
    std::vector<platform::Ref<platform::RectPlacement>> handles;
    platform::Ref<platform::Slider> SizeSlider;
    platform::Ref<platform::Text> SizeText;
    platform::Ref<platform::Button> ResetButton;
    platform::Ref<platform::Button> DoneButton;

    // Places the stand-ins as the stored layout says, then shows the editor.
    void Show();
    void Hide();
    bool IsShown() const;

    // Picks a button for the size slider.
    void Select(int index);
    int Selected() const { return selected_; }
    // A stand-in was dragged by delta canvas units: its button moves with it (not off screen)
    // and is stored there.
    void Move(int index, platform::Vector2 delta);
    void Resize(float size);
    void Reset();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Place(int index);
    void PlaceAll();
    platform::Vector2 CanvasSize() const;

    platform::Vector2 placedFor_;  // the canvas size the stand-ins were placed for

    bool duplicate_ = false;
    int selected_ = -1;
    std::vector<platform::Subscription> bindings_;
};

// One stand-in of the editor: a drag moves its button, a press or a click picks it.
class TouchLayoutHandle final : public platform::Component,
                                public platform::DragHandler,
                                public platform::PointerHandler {
public:
    int index = 0;
    platform::Ref<TouchLayoutEditor> editor;

    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnDrag(const platform::DragEvent& event) override;
};

}  // namespace player
