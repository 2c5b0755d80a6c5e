/*
 * Turns shots, damage and the player's state into what the HUD canvas shows. Start subscribes to
 * the guns and the controller; their handlers just store a time with a kill flag or a strength,
 * and LateUpdate works out the picture from those against the world's game time. Within LateUpdate
 * the alive test and the crosshair gap come first, because the arms, the hit marker and the
 * pointer request build on them.
 */
#include "player/PlayerHud.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace player {
namespace {
using platform::Color;

const Color kHitColor(1, 1, 1, 0.95f);
const Color kKillColor(1, 0.2f, 0.15f, 0.95f);
// Where the hit marker's four dashes sit, as directions from the centre.
constexpr float kDiagonal = 0.70710678f;

// LateUpdate calls this with the wanted state again and again, so it touches the object just when
// that state differs. An unset object is skipped.
void SetActive(platform::GameObject* object, bool active) {
    if (object && object->ActiveSelf() != active) object->SetActive(active);
}

// Searches depth first and stops at the first clickable button. An inactive object ends the search
// of its whole branch, so a hidden panel does not count.
bool OffersButton(const platform::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    if (const auto* button = object.GetComponent<platform::Button>();
        button && button->CanBeClicked())
        return true;
    const platform::Transform& t = object.transform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (OffersButton(t.Child(i).gameObject())) return true;
    return false;
}
}  // namespace

bool PlayerHud::HitMarkerShown() const {
    return platform::World::Current().GameTime() < hitAt_ + hitMarkerSeconds;
}

float PlayerHud::FlashOpacity() const {
    const double since = platform::World::Current().GameTime() - hurtAt_;
    // hurtAt_ starts far in the past, so no flash shows before the first hit. After that the fade
    // is linear: with flashSeconds 0.6, a strength of 0.45 is down to 0.225 after 0.3 s.
    if (since < 0 || since >= flashSeconds || flashSeconds <= 0) return 0;
    return hurtStrength_ * static_cast<float>(1 - since / flashSeconds);
}

bool PlayerHud::PanelOpen() const {
    canvases_.clear();
    platform::World::Current().FindComponents(canvases_);
    for (const platform::Canvas* canvas : canvases_)
        if (canvas->sortingOrder > panelsAboveOrder && OffersButton(canvas->gameObject()))
            return true;
    return false;
}

void PlayerHud::Start() {
    // The guns are taken from the inventory as it stands now; one added to the list later gets no
    // subscription here.
    fired_.clear();
    if (platform::WeaponInventory* weapons = inventory.Get())
        for (const platform::Ref<platform::Weapon>& gun : weapons->weapons)
            if (platform::Weapon* weapon = gun.Get())
                fired_.push_back(weapon->Fired.Subscribe(
                    [this](const platform::ShotResult& shot) { ShotFired(shot); }));
    if (platform::PlayerController* controller = player.Get())
        damaged_ =
            controller->Damaged.Subscribe([this](const platform::HitInfo& hit) { Hurt(hit); });
}

void PlayerHud::ShotFired(const platform::ShotResult& shot) {
    // A miss leaves the times alone, so it does not cut short the marker of an earlier hit.
    if (!shot.hitCharacter) return;
    hitAt_ = platform::World::Current().GameTime();
    lastHitKilled_ = shot.killed;
}

void PlayerHud::Hurt(const platform::HitInfo& hit) {
    hurtAt_ = platform::World::Current().GameTime();
    // With the defaults, 15 damage gives a share of 0.5 and an opacity of 0.225. A flashFullDamage
    // of zero or less makes any hit count as a full one instead of dividing by it.
    const float share = flashFullDamage > 0 ? hit.damage / flashFullDamage : 1;
    // Even a graze shows, at a third of the strength.
    hurtStrength_ = flashAlpha * std::clamp(share, 1.0f / 3, 1.0f);
}

void PlayerHud::LateUpdate() {
    const platform::PlayerController* controller = player.Get();
    const bool alive =
        controller && controller->gameObject().ActiveInHierarchy() && !controller->IsDead();

    // The gap follows the spread the next shot would have.
    float spread = 0;
    if (const platform::WeaponInventory* weapons = inventory.Get())
        if (const platform::Weapon* gun = weapons->WeaponInHand())
            spread =
                controller && controller->zoomed ? gun->zoomedSpreadDegrees : gun->spreadDegrees;
    float halfHeight = 540;
    if (const platform::Canvas* canvas = GetComponent<platform::Canvas>())
        halfHeight = canvas->referenceResolution.y * 0.5f;
    // The tangent of half the view's angle matches half the canvas height, so the ratio of
    // tangents turns an angle into canvas units. At 65 degrees and a half height of 540, a spread
    // of 2 degrees gives about 30 units; no gun gives 0, which minimumGap lifts to 6.
    const float halfView = std::tan(fieldOfViewDegrees * 0.5f * platform::Mathf::kDeg2Rad);
    gap_ =
        std::max(minimumGap, std::tan(spread * platform::Mathf::kDeg2Rad) / halfView * halfHeight);

    SetActive(crosshair.Get(), alive);
    if (alive) {
        // Same order as arms: top, bottom, left, right.
        const platform::Vector2 offsets[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
        for (std::size_t i = 0; i < arms.size(); ++i)
            if (platform::RectPlacement* arm = arms[i].Get()) {
                // The longer side is the arm's length whichever way it lies. Half of it is added
                // so the inner end, not the middle, sits at the gap: a 20-unit arm at gap 6 is
                // placed at 16.
                const float along = gap_ + 0.5f * std::max(arm->sizeDelta.x, arm->sizeDelta.y);
                arm->anchoredPosition = {offsets[i].x * along, offsets[i].y * along};
            }
    }

    const bool marker = alive && HitMarkerShown();
    SetActive(hitMarker.Get(), marker);
    if (marker) {
        const platform::Vector2 corners[4] = {{-kDiagonal, kDiagonal},
                                              {kDiagonal, kDiagonal},
                                              {-kDiagonal, -kDiagonal},
                                              {kDiagonal, -kDiagonal}};
        for (std::size_t i = 0; i < hitMarks.size(); ++i)
            if (platform::Image* mark = hitMarks[i].Get()) {
                mark->color = lastHitKilled_ ? kKillColor : kHitColor;
                if (auto* placement = mark->GetComponent<platform::RectPlacement>()) {
                    const float along = gap_ + 14;
                    placement->anchoredPosition = {corners[i].x * along, corners[i].y * along};
                }
            }
    }

    // PanelOpen stands last so that the walk over the canvases is skipped while the player is dead
    // or the clock is stopped.
    wantsPointer_ = alive && platform::World::Current().TimeScale() > 0 && !PanelOpen();
    if (wantsPointer_) platform::Input::RequestPointerLock();

    const float opacity = FlashOpacity();
    // The flash does not depend on alive, so the hit that kills still shows and fades.
    if (platform::Image* flash = damageFlash.Get()) {
        flash->color.a = opacity;
        SetActive(&flash->gameObject(), opacity > 0);
    }
}

}  // namespace player
