#include "player/TouchLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"

namespace player {
namespace {

using platform::Vector2;

// The defaults, for a right-handed player: the buttons gathered under the right thumb, the
// stick's area on the left. Across a screen (1920 x 1080 canvas units or wider) the pause
// button sits beside the mission's Menu button at the top; on one held upright (1080 units
// wide) the cluster is taller and narrower, clear of the stick, and the pause button sits
// below the HUD's rows, level with the minimap.
constexpr TouchControlEntry kControls[] = {
    {"Crouch", "CROUCH", "Crouch", false, {1, 0}, {-720, 130}, 130, {-480, 330}},
    {"Aim", "AIM", "Aim", true, {1, 0}, {-520, 170}, 150, {-430, 150}},
    {"Grenade", "GRENADE", "Grenade", false, {1, 0}, {-640, 340}, 120, {-500, 520}},
    {"Jump", "JUMP", "Jump", false, {1, 0}, {-440, 440}, 140, {-330, 435}},
    {"Reload", "RELOAD", "Reload", false, {1, 0}, {-160, 520}, 130, {-120, 480}},
    {"AutoFire", "", "", false, {1, 0}, {-420, 640}, 110, {-260, 640}},
    {"Fire", "FIRE", "Fire", true, {1, 0}, {-250, 260}, 230, {-190, 230}},
    {"Pause", "II", "Pause", false, {1, 1}, {-440, -190}, 100, {-110, -440}},
};

}  // namespace

std::span<const TouchControlEntry> TouchLayout::Controls() {
    return kControls;
}

const TouchControlEntry* TouchLayout::Find(std::string_view name) {
    for (const TouchControlEntry& control : kControls)
        if (name == control.name) return &control;
    return nullptr;
}

bool TouchLayout::Upright(Vector2 canvasSize) {
    return canvasSize.x < canvasSize.y;
}

std::string TouchLayout::Key(std::string_view name, std::string_view field, bool upright) {
    std::string key = upright ? "TouchLayout.Upright." : "TouchLayout.";
    key += name;
    key += '.';
    key += field;
    return key;
}

TouchPlacement TouchLayout::Default(const TouchControlEntry& control, Vector2 canvasSize) {
    return {Upright(canvasSize) ? control.uprightOffset : control.offset, control.size};
}

TouchPlacement TouchLayout::Load(const TouchControlEntry& control, Vector2 canvasSize) {
    using platform::Prefs;
    const bool upright = Upright(canvasSize);
    TouchPlacement placement = Default(control, canvasSize);
    placement.offset.x = Prefs::GetFloat(Key(control.name, "X", upright), placement.offset.x);
    placement.offset.y = Prefs::GetFloat(Key(control.name, "Y", upright), placement.offset.y);
    placement.size = Prefs::GetFloat(Key(control.name, "Size", upright), placement.size);
    // A damaged value (not a number) is no placement: the default stands.
    if (!std::isfinite(placement.offset.x) || !std::isfinite(placement.offset.y) ||
        !std::isfinite(placement.size))
        return Default(control, canvasSize);
    placement.size = std::clamp(placement.size, kMinSize, kMaxSize);
    return placement;
}

TouchPlacement TouchLayout::Save(const TouchControlEntry& control, TouchPlacement placement,
                                 Vector2 canvasSize) {
    using platform::Prefs;
    const bool upright = Upright(canvasSize);
    placement.offset = {std::round(placement.offset.x), std::round(placement.offset.y)};
    placement.size = std::round(placement.size);
    Prefs::SetFloat(Key(control.name, "X", upright), placement.offset.x);
    Prefs::SetFloat(Key(control.name, "Y", upright), placement.offset.y);
    Prefs::SetFloat(Key(control.name, "Size", upright), placement.size);
    return placement;
}

void TouchLayout::Reset() {
    for (const TouchControlEntry& control : kControls)
        for (bool upright : {false, true})
            for (const char* field : {"X", "Y", "Size"})
                platform::Prefs::DeleteKey(Key(control.name, field, upright));
}

TouchPlacement TouchLayout::Fit(const TouchControlEntry& control, TouchPlacement placement,
                                Vector2 canvasSize) {
    const float half = placement.size * 0.5f;
    // The centre in canvas space, kept half a button from every edge.
    auto fit = [half](float corner, float offset, float extent) {
        const float centre = corner * extent + offset;
        const float lowest = half, highest = std::max(half, extent - half);
        return std::clamp(centre, lowest, highest) - corner * extent;
    };
    placement.offset.x = fit(control.anchor.x, placement.offset.x, canvasSize.x);
    placement.offset.y = fit(control.anchor.y, placement.offset.y, canvasSize.y);
    return placement;
}

void TouchLayout::Apply(platform::RectPlacement& widget, const TouchControlEntry& control,
                        TouchPlacement placement) {
    widget.anchorMin = widget.anchorMax = control.anchor;
    widget.pivot = {0.5f, 0.5f};
    widget.anchoredPosition = placement.offset;
    widget.sizeDelta = {placement.size, placement.size};
    // The label grows and shrinks with its button, so a small button's word stays inside it.
    if (auto* label = widget.gameObject().GetComponentInChildren<platform::Text>(true))
        label->fontSize = LabelSize(label->GetText(), placement.size);
}

TouchPlacement TouchLayout::Read(const platform::RectPlacement& widget) {
    return {widget.anchoredPosition, widget.sizeDelta.x};
}

int TouchLayout::LabelSize(std::string_view label, float size) {
    return static_cast<int>(size * (label.size() <= 2 ? 0.4f : 0.19f));
}

}  // namespace player
