#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/physics/Physics.h"
#include "platform/services/DelayedCall.h"
#include "platform/shooter/HitInfo.h"
#include "platform/shooter/InstanceEvent.h"

namespace platform {

// The player character's hit points, healing and death, on the player object. Enemy weapons
// and scripts hurt it through ApplyDamage; the mission's tracker and result screen learn of the
// death through OnPlayerDied, a second of game time after it. It also reads the player's
// own buttons that are not movement or weapons: "Aim" (held: zoomed), "Use" and "Pause".
class PlayerController final : public Component {
public:
    // Raised once per death, kPlayerDiedDelaySeconds of game time after it (never while the
    // game clock stands still). Not raised if the player is destroyed before then.
    static inline WorldEvent<> OnPlayerDied;
    static constexpr float kPlayerDiedDelaySeconds = 1;
    // A hit that leaves fewer hit points than this kills the player.
    static constexpr float kDeathBelowHitPoints = 1;

    float hitPoints = 100;
    float maximumHitPoints = 100;
    // The HUD's health labels: each one that is a HealthReadout gets the rounded hit points
    // after every damage and heal.
    std::vector<Ref<Component>> healthLabels;
    // The object holding the weapon inventory.
    Ref<GameObject> weaponsObject;
    // The player object was taken out of its template's root: it normally stands at the scene
    // root (else under the movement's main player object).
    bool removedFromTemplateRoot = true;
    // Aiming down the sights (the "Aim" button held while alive).
    bool zoomed = false;
    // The game is paused by the player (TogglePause, Resume), and the time scale it ran at.
    bool paused = false;
    float pausedTimeScale = 1;
    // The pause input is heard (it also frees the pointer while paused); off, "Pause" does
    // nothing.
    bool pauseHidesCursor = true;
    // How far ahead of the player's eyes the use action reaches, metres (in third person too).
    float useRange = 3;
    // When the use action meets nothing that near, the place the view rests on within this
    // many metres is where the player's followers are sent (the registry's move-followers).
    float orderRange = 40;

    // After every hit on the living player, hit points already lowered (the fatal hit
    // included, before Died).
    InstanceEvent<const HitInfo&> Damaged;
    // After every damage and heal: the new hit points.
    InstanceEvent<float> HealthChanged;
    // At the moment of death, before the delay of OnPlayerDied: the game's own death handling
    // (sounds, stopping input) hooks in here.
    InstanceEvent<> Died;
    // The "Pause" button was pressed (the game shows its pause screen and calls TogglePause).
    InstanceEvent<> PauseRequested;
    // Resume took the game out of its pause (the game hides its pause screen).
    InstanceEvent<> Resumed;
    // The "Use" button was pressed while the view rested on this object (within useRange):
    // the object of the collider the view met, after an ally that takes orders there has had
    // its CommandNPC.
    InstanceEvent<GameObject&> Used;

    void ApplyDamage(float damage);
    void ApplyDamage(const HitInfo& hit);
    // Adds amount, up to maximumHitPoints; does nothing once dead. The hunger-and-thirst flag
    // is accepted for callers of a survival mode this game does not have; it changes nothing.
    void HealPlayer(float amount, bool hungerThirst = false);

    bool IsDead() const { return dead_; }
    // The use action, as the "Use" button does it: when the view (the main camera's line, as
    // far as useRange) first meets a part of an enabled agent of the player's side that takes
    // orders, that agent's CommandNPC; then Used. Meeting nothing within useRange, it sends the
    // followers to the point the view rests on within orderRange, if any.
    void Use();
    // From running: remembers the time scale and stops the game clock. From paused: the
    // remembered time scale comes back.
    void TogglePause();
    // The pause screen's resume routine: with the game clock running it pauses (as
    // TogglePause from running); with it stopped, time scale 1, not paused, then Resumed.
    void Resume();

    void Update() override;

private:
    // What the view rests on within useRange of the player's eyes (the met collider's object),
    // or none.
    GameObject* LookedAt() const;
    void OrderFollowers();
    void ShowHealth();
    void Die();

    bool dead_ = false;
    DelayedCallHandle diedCall_;
    mutable std::vector<RaycastHit> hits_;  // scratch of the use ray
};

}  // namespace platform
