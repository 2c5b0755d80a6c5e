#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectPlacement.h"

namespace player {

// One round button of the on-screen touch controls: what it feeds and where it sits unless the
// player moved it.
struct TouchControlEntry {
    const char* name;          // "Fire": the object is "FireButton", its keys "TouchLayout.Fire.*"
    const char* label;         // on its face
    const char* control;       // the named control it feeds; empty for the auto-fire switch
    bool hold;                 // held while a finger is on it, else pressed once
    platform::Vector2 anchor;  // the corner of the screen it keeps to
    platform::Vector2 offset;  // its centre from that corner, canvas units
    float size;                // its diameter, canvas units
    // Its centre on a screen held upright, where the landscape cluster would reach the stick.
    platform::Vector2 uprightOffset;
};

// Where a button sits: its centre from its corner and its diameter, canvas units.
struct TouchPlacement {
    platform::Vector2 offset;
    float size = 0;
    bool operator==(const TouchPlacement&) const = default;
};

// The player's layout of the touch buttons, kept in the preference store under keys of its own
// ("TouchLayout.<name>.X", ".Y" and ".Size", floats; "TouchLayout.Upright.<name>..." for a
// screen held upright, which has a layout of its own), which no key of the game's uses. A button
// keeps to its corner of the screen, so a layout carries over to another screen shape; one
// that would then stick out is moved in just enough.
class TouchLayout {
public:
    static constexpr float kMinSize = 90;
    static constexpr float kMaxSize = 320;
    // The reference of the canvases that show the buttons (the controls, their editor, the
    // minimap): square, so a canvas unit is a share of the screen's shorter side and a button
    // stays thumb-sized on a screen held upright as well as across.
    static constexpr platform::Vector2 kReference{1080, 1080};
    // The canvas of a landscape screen, for callers without one.
    static constexpr platform::Vector2 kLandscapeCanvas{1920, 1080};

    // Every button, in the order they are drawn (a later one lies over an earlier one).
    static std::span<const TouchControlEntry> Controls();
    static const TouchControlEntry* Find(std::string_view name);
    // A canvas taller than wide: a screen held upright, which has a layout of its own.
    static bool Upright(platform::Vector2 canvasSize);
    // "TouchLayout.<name>.<field>", or for the upright layout "TouchLayout.Upright.<name>...".
    static std::string Key(std::string_view name, std::string_view field, bool upright = false);

    // The default on a canvas of that size: the upright one on a canvas taller than wide.
    static TouchPlacement Default(const TouchControlEntry& control,
                                  platform::Vector2 canvasSize = kLandscapeCanvas);
    // The stored placement of the layout for a canvas of that shape (across or upright), else
    // the default; a stored size outside [kMinSize, kMaxSize] is brought inside it.
    static TouchPlacement Load(const TouchControlEntry& control,
                               platform::Vector2 canvasSize = kLandscapeCanvas);
    // Stores the placement, to whole canvas units, in the layout for a canvas of that shape and
    // returns what was stored.
    static TouchPlacement Save(const TouchControlEntry& control, TouchPlacement placement,
                               platform::Vector2 canvasSize = kLandscapeCanvas);
    // Forgets every stored placement of both layouts: the defaults come back.
    static void Reset();
    // The placement moved (no more than needed) so the whole button lies on a canvas of that
    // size.
    static TouchPlacement Fit(const TouchControlEntry& control, TouchPlacement placement,
                              platform::Vector2 canvasSize);
    // Puts a widget there: anchored at the control's corner, centred at the offset, its label
    // (if it has one) sized to it.
    static void Apply(platform::RectPlacement& widget, const TouchControlEntry& control,
                      TouchPlacement placement);
    // The placement of a widget placed by Apply (after it was dragged).
    static TouchPlacement Read(const platform::RectPlacement& widget);
    // The size of the text on a button of that diameter: a word fills its width, a sign of one
    // or two letters (the pause button's) is drawn large enough to read at a glance.
    static int LabelSize(std::string_view label, float size);
};

}  // namespace player
