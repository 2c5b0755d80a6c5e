#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {

class AudioSource;
class Weapon;
struct ShotResult;

using ClipList = std::vector<std::shared_ptr<const AudioClip>>;

// Picks among a list of clip variations without touching the game's random numbers (sound
// must never change what happens in a seeded run): a small generator of its own.
class ClipPicker {
public:
    explicit ClipPicker(std::uint32_t seed = 0x9E3779B9u) : state_(seed | 1u) {}
    std::shared_ptr<const AudioClip> Pick(const ClipList& clips);
    // A value in [min, max].
    float Range(float min, float max);

private:
    std::uint32_t Next();
    std::uint32_t state_;
};

// What a player's gun sounds like, on the gun's object (beside its Weapon): every shot (a
// variation, slightly varied in pitch), the reload when it starts, a dry click when the trigger
// is pulled on an empty gun, where each shot lands (flesh, or the surface: "Metal" and "Dirt"
// tagged colliders, anything else concrete) and the hit marker when a shot hits a character.
// Shots and clicks come from an emitter on the gun's object (added if missing); impacts are
// placed where they land.
class WeaponSounds final : public Component {
public:
    ClipList shots;
    std::shared_ptr<const AudioClip> reload;
    std::shared_ptr<const AudioClip> emptyClick;
    std::shared_ptr<const AudioClip> hitMarker;
    ClipList fleshImpacts, concreteImpacts, dirtImpacts, metalImpacts;
    float shotVolume = 0.9f;
    float impactVolume = 0.8f;
    float hitMarkerVolume = 0.7f;

    static constexpr const char* kMetalTag = "Metal";
    static constexpr const char* kDirtTag = "Dirt";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Shot(const ShotResult& shot);
    AudioSource* Emitter();

    Subscription fired_;
    ClipPicker picker_;
    bool wasReloading_ = false;
};

}  // namespace platform
