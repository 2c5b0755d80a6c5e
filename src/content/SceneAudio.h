#pragma once

#include <string_view>

namespace platform {
class GameObject;
}

namespace content {

// The music of each kind of scene, and the buttons' click, by resource path.
inline constexpr std::string_view kMenuMusic = "Music/menu_loop";
inline constexpr std::string_view kMissionMusic = "Music/mission_loop";
inline constexpr std::string_view kButtonClick = "Sounds/ui_click";

// A scene's sound that belongs to no one object: "Music", whose emitter loops the clip flat
// (2D) in the music group from the moment the scene starts, so the player's music switch
// governs it; and "UiSounds", which clicks (in the effects group) whenever a button is pressed.
void BuildSceneAudio(std::string_view musicPath);

// Gives the mission's player its sounds: each gun's shots, reload, empty click, impacts and hit
// marker (a gun named "Pistol" sounds like one, the others like rifles), and the body's
// footsteps, grunts and grenades.
void AddPlayerSounds(platform::GameObject& player);

}  // namespace content
