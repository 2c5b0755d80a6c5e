/*
 * Attaches audio components to objects and gives them their clips, leaving playback to those
 * components. One function creates the scene-wide emitters for music and button clicks; the other
 * works on an existing player and the guns below it. That second one looks for the guns once, so
 * they must already be attached: a gun added later gets no sounds from it.
 */
#include "content/SceneAudio.h"

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ButtonClickSound.h"
#include "platform/core/World.h"
#include "platform/shooter/PlayerSounds.h"
#include "platform/shooter/Weapon.h"
#include "platform/shooter/WeaponSounds.h"

namespace content {
namespace {
// Music sits under the effects, which carry the game's information.
constexpr float kMusicVolume = 0.55f;
constexpr float kClickVolume = 0.6f;
}  // namespace

void BuildSceneAudio(std::string_view musicPath) {
    platform::GameObject* music = platform::CreateObject("Music");
    // The capture copies the view, not the characters, so the caller's string must last until the
    // callback has run. The path constants in the header are literals and do.
    music->AddComponent<platform::AudioSource>([musicPath](platform::AudioSource& source) {
        source.clip = platform::Audio::LoadClip(musicPath);
        source.loop = true;
        source.playOnAwake = true;
        source.spatialBlend = 0;
        source.volume = kMusicVolume;
        source.group = platform::AudioGroup::Music;
    });

    platform::GameObject* ui = platform::CreateObject("UiSounds");
    // This emitter is given no clip and does not play on waking; the clip and its volume belong to
    // the click component added to the same object.
    ui->AddComponent<platform::AudioSource>([](platform::AudioSource& source) {
        source.playOnAwake = false;
        source.spatialBlend = 0;
    });
    ui->AddComponent<platform::ButtonClickSound>([](platform::ButtonClickSound& click) {
        click.clip = platform::Audio::LoadClip(kButtonClick);
        click.volume = kClickVolume;
    });
}

void AddPlayerSounds(platform::GameObject& player) {
    using platform::Audio;
    std::vector<platform::Weapon*> weapons;
    player.GetComponentsInChildren(weapons, true);
    for (platform::Weapon* weapon : weapons) {
        // The match is case-sensitive and may fall anywhere in the name: "Pistol2" counts as a
        // pistol, while "pistol" gets the rifle sounds. Only the shots and the reload differ
        // between the two kinds.
        const bool pistol = weapon->gameObject().Name().find("Pistol") != std::string::npos;
        weapon->gameObject().AddComponent<platform::WeaponSounds>([pistol](
                                                                      platform::WeaponSounds& s) {
            s.shots = Audio::LoadClipSeries(pistol ? "Sounds/pistol_shot" : "Sounds/rifle_shot");
            s.reload = Audio::LoadClip(pistol ? "Sounds/reload_pistol" : "Sounds/reload_rifle");
            s.emptyClick = Audio::LoadClip("Sounds/empty_click");
            s.hitMarker = Audio::LoadClip("Sounds/hit_marker");
            s.fleshImpacts = Audio::LoadClipSeries("Sounds/impact_flesh");
            s.concreteImpacts = Audio::LoadClipSeries("Sounds/impact_concrete");
            s.dirtImpacts = Audio::LoadClipSeries("Sounds/impact_dirt");
            s.metalImpacts = Audio::LoadClipSeries("Sounds/impact_metal");
        });
    }
    // The body's sounds go on the player object itself, one set however many guns it has. Nothing
    // here looks for sounds already added, so call this once for a player.
    player.AddComponent<platform::PlayerSounds>([](platform::PlayerSounds& s) {
        s.walkSteps = Audio::LoadClipSeries("Sounds/footstep_walk");
        s.runSteps = Audio::LoadClipSeries("Sounds/footstep_run");
        s.hurt = Audio::LoadClipSeries("Sounds/player_hurt");
        s.grenadeThrow = Audio::LoadClip("Sounds/grenade_throw");
        s.grenadeBounces = Audio::LoadClipSeries("Sounds/grenade_bounce");
        s.explosions = Audio::LoadClipSeries("Sounds/explosion");
    });
}

}  // namespace content
