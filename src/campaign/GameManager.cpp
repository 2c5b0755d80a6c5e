#include "campaign/GameManager.h"

#include <algorithm>
#include <limits>

#include "campaign/LoadingWidget.h"
#include "campaign/MissionEnd.h"
#include "campaign/PrefKeys.h"
#include "campaign/SavedCampaign.h"
#include "campaign/TopBar.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"

namespace campaign {

void GameManager::Awake() {
    // When the menu scene is loaded again, the first manager keeps the campaign.
    if (!Instance.KeepFirstPersistent(*this)) return;
    SelectFirstLevel();
}

void GameManager::OnEnable() {
    if (!IsInstance()) return;
    playerWon_ = MissionEnd::OnPlayerWon.Subscribe(
        [this](int kills, int headshots, float timeRemaining, bool isWon) {
            OnPlayerWonHandler(kills, headshots, timeRemaining, isWon);
        });
    if (!restored_) Restore();
}

void GameManager::OnDisable() {
    playerWon_.Reset();
}

void GameManager::OnApplicationQuit() {
    if (IsInstance()) Save();
}

void GameManager::SelectFirstLevel() {
    if (episodes.empty() || episodes[0].levels.empty()) {
        platform::Log::Write("GameManager: the campaign has no first level to select");
        return;
    }
    currentEpisode = episodes[0];
    currentLevel = episodes[0].levels[0];
}

void GameManager::Restore() {
    restored_ = true;
    if (!platform::Prefs::HasKey(PrefKeys::kGState)) return;  // first run: the built-in campaign
    std::string error;
    std::optional<std::vector<Episode>> saved =
        SavedCampaign::Read(platform::Prefs::GetString(PrefKeys::kGState, ""), error);
    if (!saved) {
        // The bad text stays until the next save replaces it.
        platform::Log::Write("GState could not be restored (" + error +
                             "); the built-in campaign stays");
        return;
    }
    if (saved->empty()) {
        // A campaign of no episodes could never be played again: it is no progress to keep.
        platform::Log::Write("GState holds no episodes; the built-in campaign stays");
        return;
    }
    std::vector<Episode> builtIn = std::move(episodes);
    episodes = std::move(*saved);
    Merge(builtIn);
    if (!HasPlayableLevel()) {
        // The map starts only unlocked levels of unlocked episodes: without one the player could
        // never play again. The next save replaces the text.
        platform::Log::Write(
            "GState leaves no unlocked level in an unlocked episode; the built-in campaign stays");
        episodes = std::move(builtIn);
        return;
    }
    // The selection follows the restored records, so it reads the same lengths and markers
    // as the list the operations change.
    if (!episodes.empty()) currentEpisode = episodes[0];
    if (!episodes.empty() && !episodes[0].levels.empty()) currentLevel = episodes[0].levels[0];
}

void GameManager::Merge(const std::vector<Episode>& builtIn) {
    // Saved entries this build has no design values for cannot be played: they are left out.
    if (episodes.size() > builtIn.size()) {
        platform::Log::Write("GState holds " + std::to_string(episodes.size() - builtIn.size()) +
                             " episodes this build does not have; they are left out");
        episodes.resize(builtIn.size());
    }
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        Episode& episode = episodes[i];
        const Episode& design = builtIn[i];
        episode.Id = design.Id;
        episode.unlockEpisode = design.unlockEpisode;
        episode.unlockLevel = design.unlockLevel;
        if (episode.levels.size() > design.levels.size()) {
            platform::Log::Write("GState holds " +
                                 std::to_string(episode.levels.size() - design.levels.size()) +
                                 " levels of episode " + std::to_string(i) +
                                 " this build does not have; they are left out");
            episode.levels.resize(design.levels.size());
        }
        for (std::size_t j = 0; j < episode.levels.size(); ++j) {
            campaign::Level& level = episode.levels[j];
            const campaign::Level& designLevel = design.levels[j];
            level.Id = designLevel.Id;
            level.levelSceneIndex = designLevel.levelSceneIndex;
            level.levelTarget = designLevel.levelTarget;
            level.time = designLevel.time;
        }
    }
}

bool GameManager::HasPlayableLevel() const {
    return std::any_of(episodes.begin(), episodes.end(), [](const Episode& episode) {
        return episode.isUnlocked &&
               std::any_of(episode.levels.begin(), episode.levels.end(),
                           [](const campaign::Level& level) { return level.isUnlocked; });
    });
}

bool GameManager::InCampaign(int episode, int level) const {
    return episode >= 0 && episode < static_cast<int>(episodes.size()) && level >= 0 &&
           level < static_cast<int>(episodes[static_cast<std::size_t>(episode)].levels.size());
}

const campaign::Level* GameManager::SelectedLevel() const {
    if (!InCampaign(currentEpisode.Id, currentLevel.Id)) return nullptr;
    return &episodes[static_cast<std::size_t>(currentEpisode.Id)]
                .levels[static_cast<std::size_t>(currentLevel.Id)];
}

void GameManager::Save() const {
    platform::Prefs::SetString(PrefKeys::kGState, SavedCampaign::Write(episodes));
}

float GameManager::GameProgress() const {
    float sum = 0;
    for (const Episode& episode : episodes)
        if (episode.isUnlocked) sum += episode.PercentageCompleted();
    return sum / static_cast<float>(episodes.size());
}

void GameManager::OnPlayerWonHandler(int, int, float, bool isWon) {
    if (!isWon) return;  // a time-out changes no progress
    platform::Log::Write("Level Complete Analytics Off, Place Ads Here");
    const int e = currentEpisode.Id;
    const int l = currentLevel.Id;
    if (InCampaign(e, l)) {
        auto episode = static_cast<std::size_t>(e);
        episodes[episode].levels[static_cast<std::size_t>(l)].isCompleted = true;
        // Winning the fifth level or a later one opens the next episode early.
        if (l > 3 && episode + 1 < episodes.size()) {
            Episode& next = episodes[episode + 1];
            next.isUnlocked = true;
            if (!next.levels.empty()) next.levels[0].isUnlocked = true;
        }
        Level();
    } else {
        platform::Log::Write("GameManager: the won level (episode " + std::to_string(e) +
                             ", level " + std::to_string(l) +
                             ") is not in the campaign; no progress recorded");
    }
    Save();
}

void GameManager::Level() {
    const int e = currentEpisode.Id;
    const int l = currentLevel.Id;
    if (!InCampaign(e, l)) return;
    Episode& episode = episodes[static_cast<std::size_t>(e)];
    const int count = static_cast<int>(episode.levels.size());
    if (l < count - 1) {
        // The marker moves on every win that is not the episode's last level, replays included.
        if (episode.currentLevel < std::numeric_limits<int>::max()) ++episode.currentLevel;
        campaign::Level& next = episode.levels[static_cast<std::size_t>(l + 1)];
        next.isUnlocked = true;
        currentEpisode = episode;
        currentLevel = next;
        return;
    }
    const auto nextIndex = static_cast<std::size_t>(e) + 1;
    if (nextIndex < episodes.size() && !episodes[nextIndex].levels.empty()) {
        Episode& next = episodes[nextIndex];
        next.isUnlocked = true;
        // The next episode's own marker picks the level; a marker that replays have moved past
        // the end selects the last level.
        const int marker =
            std::clamp(next.currentLevel, 0, static_cast<int>(next.levels.size()) - 1);
        campaign::Level& level = next.levels[static_cast<std::size_t>(marker)];
        level.isUnlocked = true;
        currentEpisode = next;
        currentLevel = level;
        return;
    }
    // The campaign's last level: nothing follows, the selection stays on it.
    currentEpisode = episode;
    currentLevel = episode.levels[static_cast<std::size_t>(l)];
}

void GameManager::PlayGame(Episode episode, campaign::Level level) {
    currentLevel = level;
    currentEpisode = std::move(episode);
    StartGoToGameplay(level);
}

void GameManager::RestartLevel() {
    StartGoToGameplay(currentLevel);
}

void GameManager::NextLevel() {
    StartGoToGameplay(currentLevel);
}

void GameManager::StartGoToGameplay(campaign::Level level) {
    StopSequence("GoToGameplay");
    StartSequence("GoToGameplay", GoToGameplay(level));
}

platform::Sequence GameManager::GoToGameplay(campaign::Level level) {
    if (LoadingWidget* overlay = LoadingWidget::Instance.Get()) overlay->Show();
    if (TopBar* topBar = TopBar::Instance.Get()) topBar->Hide();
    co_await platform::Wait::Seconds(2);
    platform::SceneManager::LoadScene(level.levelSceneIndex);
}

}  // namespace campaign
