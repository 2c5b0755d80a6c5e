#pragma once

#include "platform/core/World.h"
#include "platform/core/WorldValue.h"

namespace platform {

// The clocks of the current world, for game code.
class Time {
public:
    // Scaled seconds since start.
    static float GameTime() { return static_cast<float>(World::Current().GameTime()); }
    // Real frame duration (capped at 1/3 s) times the time scale.
    static float DeltaTime() { return World::Current().DeltaTime(); }
    static float UnscaledDeltaTime() { return World::Current().UnscaledDeltaTime(); }
    static float SmoothDeltaTime() { return World::Current().SmoothDeltaTime(); }
    static float SinceSceneLoad() {
        return static_cast<float>(World::Current().TimeSinceSceneLoad());
    }
    static float Scale() { return World::Current().TimeScale(); }
    // 0 freezes the game clock, game-time waits, timers and delayed calls.
    static void SetScale(float scale) { World::Current().SetTimeScale(scale); }
    static float RealTime() { return static_cast<float>(World::Current().RealTime()); }
    static std::uint64_t FrameCount() { return World::Current().FrameCount(); }
};

// Scene loading on the current world, for game code.
class SceneManager {
public:
    static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
    static void LoadScene(std::string_view name) { World::Current().LoadScene(name); }
    static std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex) {
        return World::Current().LoadSceneAsync(buildIndex);
    }
    static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name) {
        return World::Current().LoadSceneAsync(name);
    }
    static int ActiveSceneIndex() { return World::Current().ActiveSceneIndex(); }
    static const std::string& ActiveSceneName() { return World::Current().ActiveSceneName(); }
};

// The application as a whole.
class Application {
public:
    // Asks the program to quit after this frame: quit callbacks run, then everything goes.
    static void Quit() { World::Current().RequestQuit(); }

    // The window lost the player's attention (false: it lost focus or was minimised) or got it
    // back (true). A phone game pauses itself on the first; the window raises both, and scripts
    // can stand in for it.
    static inline WorldEvent<bool> OnFocusChanged;
};

}  // namespace platform
