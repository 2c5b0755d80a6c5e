#pragma once

#include <vector>

#include "campaign/Episode.h"
#include "menus/MapLevelComponent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace menus {

// One episode's cell on the campaign map, made from the map's cell template. An unlocked
// episode shows its completion and unfolds a row of level buttons when clicked; a locked one
// shows what unlocks it. Owned by the map's scroll content; rebuilt with the map.
class MapCellComponent final : public platform::Component {
public:
    platform::Ref<platform::Button> MapCell;  // the cell's clickable area
    platform::Ref<platform::Text> EpisodeNameText;
    platform::Ref<platform::Text> EpisodeUnlockInfoText;
    platform::Ref<platform::Text> ProgressValueText;
    platform::Ref<platform::GameObject> levelsPanel;      // holds the level buttons
    platform::Ref<platform::GameObject> progressGroup;    // shown for unlocked episodes
    platform::Ref<platform::GameObject> lockedInfoGroup;  // shown for locked episodes
    platform::Ref<platform::Button> lockedEpisodeButton;  // hidden on unlocked episodes
    platform::Ref<platform::GameObject> LevelsScrollContent;
    platform::Ref<platform::Image> progressFillImage;
    platform::Ref<platform::Image> episodeImage;
    // The episode this cell shows, as it was when the cell was filled.
    campaign::Episode episode;
    std::vector<platform::Ref<MapLevelComponent>> MapLevels;
    platform::Ref<MapLevelComponent> levelButtonTemplate;  // copied once per level

    // Fills the cell from an episode; an unlocked one gets its level buttons, named
    // "LevelButton{episode + 1}-{level + 1}".
    void UpdateMapCell(const campaign::Episode& episode);
    // Flips the levels panel between shown and hidden.
    void ToggleEpisodeLevels();
    // The click handler of this cell's level buttons: starts the level at that index.
    void OnLevelClicked(int levelNo);

    // The completion text of an unlocked episode: "Completed\n{percent}%".
    static std::string CompletionText(float percentageCompleted);

private:
    platform::Subscription cellClick_;  // MapCell's binding while the episode is unlocked
};

}  // namespace menus
