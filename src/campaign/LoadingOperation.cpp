/*
 * Loads a scene by name behind a progress display. LoadScene stores the name and starts the
 * Loading sequence, which reads it from sceneToLoad only after its first one-second wait.
 */
#include "campaign/LoadingOperation.h"

#include "platform/core/Format.h"
#include "platform/core/Time.h"

namespace campaign {

void LoadingOperation::LoadScene(std::string SceneName) {
    sceneToLoad = std::move(SceneName);
    StartSequence("Loading", Loading());
}

platform::Sequence LoadingOperation::Loading() {
    co_await platform::Wait::Seconds(1);
    std::shared_ptr<platform::SceneLoad> load = platform::SceneManager::LoadSceneAsync(sceneToLoad);
    // Holds the new scene back until the second wait is over, even if loading finishes earlier.
    load->allowSceneActivation = false;
    // Shown once, at the moment the load starts.
    const float percent = load->Progress() * 100;
    if (platform::Text* text = percentLoaded.Get())
        text->SetText(platform::Format::General(percent) + "%");
    if (platform::Slider* bar = ProgressBar.Get()) bar->SetValue(percent);
    co_await platform::Wait::Frame();
    co_await platform::Wait::Seconds(1);
    load->allowSceneActivation = true;
}

}  // namespace campaign
