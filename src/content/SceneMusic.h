#pragma once

#include <string_view>

namespace platform {
class GameObject;
}

namespace content {

// The music of each kind of scene, by resource path.
inline constexpr std::string_view kMenuMusic = "Music/menu_loop";
inline constexpr std::string_view kMissionMusic = "Music/mission_loop";

// A scene's background music: an object "Music" whose emitter loops the clip flat (2D) in the
// music group from the moment the scene starts, so the player's music switch governs it.
platform::GameObject* BuildSceneMusic(std::string_view clipPath);

}  // namespace content
