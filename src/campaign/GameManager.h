#pragma once

#include <string>
#include <vector>

#include "campaign/Episode.h"
#include "campaign/Level.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/WorldValue.h"

namespace campaign {

// The campaign manager: owns the campaign for the whole run. Created with the first load of
// the menu scene and kept across scene loads; a manager in a later load of the menu scene
// removes itself. It restores the player's progress from "GState" when it first becomes
// active, records won missions, unlocks what follows, moves the selection on, saves "GState"
// after a win and at quit, and runs the transition into a mission.
//
// The member function Level() hides the type inside this class, so the type is always
// written campaign::Level here.
class GameManager final : public platform::Component {
public:
    static inline platform::WorldInstance<GameManager> Instance;

    // Name of the screen the menu scene opens with; empty opens the home screen.
    std::string type;
    // The campaign in play order. Set on the scene object to the built-in campaign before the
    // manager is created; after its first activation, the restored list.
    std::vector<Episode> episodes;
    // The selection: copies of records of episodes (operations find the records they change by
    // these Ids). Read by the mission scene.
    campaign::Level currentLevel;
    Episode currentEpisode;

    // Campaign completion from 0 to 1: PercentageCompleted summed over the unlocked episodes,
    // divided by the number of all episodes.
    float GameProgress() const;
    // The selected level's record in episodes, or nullptr when the selection names no level of
    // the campaign (a shortened save).
    const campaign::Level* SelectedLevel() const;

    // Selects the level and starts the transition into its mission.
    void PlayGame(Episode episode, campaign::Level level);
    void RestartLevel();
    void NextLevel();

    // Listens to the mission-end event (MissionEnd::OnPlayerWon) while active; acts on a won
    // mission only: records it, unlocks what follows, advances the selection and saves.
    void OnPlayerWonHandler(int kills, int headshots, float timeRemaining, bool isWon);
    // Moves the selection to the level after the current one.
    void Level();

    // The transition into a mission: loading overlay on, top bar off, 2 seconds of game time,
    // then the level's scene. Runs on the manager, so it outlives the scene it leaves.
    platform::Sequence GoToGameplay(campaign::Level level);
    // Starts GoToGameplay on this manager, ending a transition already under way (a second tap
    // must not load a second scene later).
    void StartGoToGameplay(campaign::Level level);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    bool IsInstance() const { return Instance.Get() == this; }
    bool InCampaign(int episode, int level) const;
    // Whether an unlocked episode holds an unlocked level: something the map lets the player start.
    bool HasPlayableLevel() const;
    void Restore();
    void Merge(const std::vector<Episode>& builtIn);
    void SelectFirstLevel();
    void Save() const;

    bool restored_ = false;
    platform::Subscription playerWon_;
};

}  // namespace campaign
