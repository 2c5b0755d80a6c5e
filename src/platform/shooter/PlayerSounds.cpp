#include "platform/shooter/PlayerSounds.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/PlayerController.h"
#include "platform/shooter/PlayerMovement.h"
#include "platform/shooter/WeaponInventory.h"

namespace platform {
namespace {
// A bounce: the grenade's velocity turned by more than this (m/s) in one frame, beyond what
// gravity does.
constexpr float kBounceChange = 2.5f;
}  // namespace

AudioSource* PlayerSounds::Emitter() {
    if (AudioSource* emitter = GetComponent<AudioSource>()) return emitter;
    return gameObject().AddComponent<AudioSource>([](AudioSource& s) {
        s.playOnAwake = false;
        s.spatialBlend = 0;  // the player is where the listener is
    });
}

void PlayerSounds::Start() {
    Subscribe();  // the inventory may have been built after this component woke
}

void PlayerSounds::OnEnable() {
    Subscribe();
}

void PlayerSounds::OnDisable() {
    damaged_ = {};
    thrown_ = {};
}

void PlayerSounds::Subscribe() {
    if (PlayerController* controller = GetComponent<PlayerController>())
        damaged_ = controller->Damaged.Subscribe([this](const HitInfo& hit) { Hurt(hit); });
    if (WeaponInventory* inventory = gameObject().GetComponentInChildren<WeaponInventory>(true))
        thrown_ = inventory->GrenadeThrown.Subscribe([this](GameObject& g) { Thrown(g); });
}

void PlayerSounds::Hurt(const HitInfo&) {
    const double now = World::Current().GameTime();
    if (now < lastHurt_ + hurtInterval) return;
    lastHurt_ = now;
    if (auto clip = picker_.Pick(hurt)) Emitter()->PlayOneShot(clip, hurtVolume);
}

void PlayerSounds::Thrown(GameObject& object) {
    if (grenadeThrow) Emitter()->PlayOneShot(grenadeThrow);
    Grenade* grenade = object.GetComponent<Grenade>();
    if (!grenade) return;
    for (Flight& flight : flights_) {
        if (flight.grenade) continue;
        flight = {Ref<Grenade>(grenade), object.transform().Position(), grenade->velocity, false};
        return;
    }
}

void PlayerSounds::Update() {
    const PlayerMovement* movement = GetComponent<PlayerMovement>();
    const double now = World::Current().GameTime();
    const bool stepping = movement && movement->moving && movement->grounded && !movement->prone;
    if (!stepping) {
        // The next step sounds as soon as the player sets off again.
        nextStep_ = now;
        return;
    }
    if (now < nextStep_) return;
    const bool running = movement->sprinting;
    nextStep_ = now + (running ? runStepSeconds : walkStepSeconds);
    if (auto clip = picker_.Pick(running ? runSteps : walkSteps))
        Emitter()->PlayOneShot(clip, running ? runVolume : walkVolume);
}

void PlayerSounds::LateUpdate() {
    // After every update of the frame: a grenade that exploded this frame is still there.
    const float dt = World::Current().DeltaTime();
    for (Flight& flight : flights_) {
        Grenade* grenade = flight.grenade.Get();
        if (!grenade) {
            flight.grenade.Reset();
            continue;
        }
        const Vector3 position = grenade->transform().Position();
        if (grenade->HasExploded()) {
            Audio::PlayClipAtPoint(picker_.Pick(explosions), position, PointSound{1, 1, 3, 80});
            flight.grenade.Reset();
            continue;
        }
        // Gravity alone changes the velocity by g dt straight down; anything more was a bounce.
        const Vector3 expected = flight.velocity + Vector3{0, -grenade->gravity * dt, 0};
        if ((grenade->velocity - expected).Magnitude() > kBounceChange && !grenade->Resting()) {
            PointSound settings;
            settings.volume = std::min(1.0f, (grenade->velocity - expected).Magnitude() / 10);
            settings.maxDistance = 25;
            Audio::PlayClipAtPoint(picker_.Pick(grenadeBounces), position, settings);
        }
        flight.position = position;
        flight.velocity = grenade->velocity;
    }
}

}  // namespace platform
