#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponInventory.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace player {

// The player's own marks on the screen, on the HUD canvas "PlayerHud" (drawn under the
// mission's texts and panels): a crosshair at the centre whose arms open with the spread of
// the gun in hand, a hit marker for a moment after a shot hits an NPC (red when the shot
// killed), and a red flash over the whole view when the player is hurt, fading out. The
// crosshair and marker hide while the player is dead.
//
// While the player is alive and playing (the game clock runs and no canvas drawn above the
// mission's HUD offers a button: the target panel, the result panel, a popup) it asks the
// window to hold the pointer, so the mouse turns the view; otherwise the pointer is free for
// the widgets.
class PlayerHud final : public platform::Component {
public:
    // How long the hit marker shows after a hit, and how long a hurt flash takes to fade,
    // seconds of game time.
    float hitMarkerSeconds = 0.25f;
    float flashSeconds = 0.6f;
    // The flash's opacity right after a hit; a hit of flashFullDamage or more gives the
    // strongest flash, a small one a fainter one.
    float flashAlpha = 0.45f;
    float flashFullDamage = 30;
    // The view's vertical field of view, to turn the spread's angle into canvas units.
    float fieldOfViewDegrees = 65;
    // The crosshair's gap never closes below this (canvas units).
    float minimumGap = 6;
    // Canvases drawn above this order that offer a button free the pointer.
    int panelsAboveOrder = 0;

    platform::Ref<platform::PlayerController> player;
    platform::Ref<platform::WeaponInventory> inventory;
    platform::Ref<platform::GameObject> crosshair;
    // Top, bottom, left, right.
    std::array<platform::Ref<platform::RectPlacement>, 4> arms;
    platform::Ref<platform::GameObject> hitMarker;
    std::array<platform::Ref<platform::Image>, 4> hitMarks;
    platform::Ref<platform::Image> damageFlash;

    // The crosshair's gap from the centre to each arm's inner end this frame, canvas units.
    float CrosshairGap() const { return gap_; }
    bool HitMarkerShown() const;
    bool LastHitKilled() const { return lastHitKilled_; }
    // The flash's opacity this frame (0 when none shows).
    float FlashOpacity() const;
    // Whether this frame asked for the pointer.
    bool WantsPointer() const { return wantsPointer_; }

    void Start() override;
    void LateUpdate() override;

private:
    void ShotFired(const platform::ShotResult& shot);
    void Hurt(const platform::HitInfo& hit);
    // A canvas above panelsAboveOrder offers a button that can be clicked.
    bool PanelOpen() const;

    std::vector<platform::Subscription> fired_;
    platform::Subscription damaged_;
    double hitAt_ = -1e9;
    double hurtAt_ = -1e9;
    float hurtStrength_ = 0;
    bool lastHitKilled_ = false;
    float gap_ = 0;
    bool wantsPointer_ = false;
    mutable std::vector<platform::Canvas*> canvases_;  // scratch of the panel test
};

}  // namespace player
