/*
 * Fills one episode cell of the map and answers its clicks. UpdateMapCell copies the episode, then
 * either builds a row of level buttons from the template or shows the unlock text. A click on the
 * cell folds the row in or out; a click on a level button comes back as an index through the
 * handler to OnLevelClicked, which looks the level up in the copied episode and passes both to
 * MapWidget. The copy must therefore match the buttons built from it.
 */
#include "menus/MapCellComponent.h"

#include <cmath>
#include <string>

#include "ads/PkgManager.h"
#include "menus/ListLayout.h"
#include "menus/MapWidget.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Picture.h"

namespace menus {
namespace {

void ShowIf(const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* target = object.Get()) target->SetActive(shown);
}

// Float completion shown as a percentage; values that are not whole keep at most two
// decimals (12.5, 33.33), whole ones print without a point (50, 100).
std::string PercentText(float fraction) {
    float percent = fraction * 100.0f;
    if (!std::isfinite(percent)) percent = 0;  // an episode without levels
    // Scaling by 100 around the rounding keeps two decimals: 1/3 gives 33.333, then 3333, then
    // 33.33.
    const float rounded = std::round(percent * 100.0f) / 100.0f;
    return platform::Format::General(rounded);
}

}  // namespace

std::string MapCellComponent::CompletionText(float percentageCompleted) {
    return "Completed\n" + PercentText(percentageCompleted) + "%";
}

void MapCellComponent::UpdateMapCell(const campaign::Episode& shown) {
    episode = shown;
    if (episode.isUnlocked) {
        cellClick_ = platform::BindClick(MapCell, [this] { ToggleEpisodeLevels(); });
        MapLevels.clear();
        platform::GameObject* content = LevelsScrollContent.Get();
        // The old buttons are destroyed only at the end of the frame, so they may still be
        // children of content while the new ones are made; positions therefore come from the level
        // index, not from a child count.
        if (content) ClearList(*content);
        const MapLevelComponent* levelTemplate = levelButtonTemplate.Get();
        if (!levelTemplate || !content) {
            platform::Log::Write("MapCellComponent: no level button template or content; episode " +
                                 platform::Format::Int(episode.Id + 1) + " gets no level buttons");
        } else {
            // Held by each level button's binding, so it reaches this cell through a Ref: the
            // cell may go while its level buttons stay.
            auto handler = [self = platform::Ref<MapCellComponent>(this)](int levelNo) {
                if (MapCellComponent* live = self.Get()) live->OnLevelClicked(levelNo);
            };
            for (std::size_t i = 0; i < episode.levels.size(); ++i) {
                const campaign::Level& level = episode.levels[i];
                const int index = static_cast<int>(i);
                platform::GameObject* copy =
                    gameObject().world().Instantiate(levelTemplate->gameObject(), content);
                // Names count from 1: episode Id 0 and index 2 give "LevelButton1-3".
                copy->SetName("LevelButton" + platform::Format::Int(episode.Id + 1) + "-" +
                              platform::Format::Int(index + 1));
                PlaceInList(*copy, index, ListDirection::Row);
                MapLevelComponent* button = copy->GetComponent<MapLevelComponent>();
                // A copy without the component keeps its place in the row but is not listed, so a
                // position in MapLevels need not equal a level index.
                if (!button) continue;
                button->UpdateMapLevel(handler, level.isCompleted, index == episode.currentLevel,
                                       level.isUnlocked, episode.Id, index);
                MapLevels.emplace_back(button);
            }
        }
        ShowIf(lockedInfoGroup, false);
        ShowIf(progressGroup, true);
        if (platform::Button* locked = lockedEpisodeButton.Get())
            locked->gameObject().SetActive(false);
        const float completed = episode.PercentageCompleted();
        if (platform::Image* fill = progressFillImage.Get()) fill->SetFillAmount(completed);
        if (platform::Text* text = ProgressValueText.Get())
            text->SetText(CompletionText(completed));
    } else {
        // A locked episode builds no level buttons and its cell does nothing when clicked.
        if (platform::Button* cell = MapCell.Get()) cell->onClick.RemoveAllListeners();
        cellClick_.Reset();
        ShowIf(lockedInfoGroup, true);
        ShowIf(progressGroup, false);
        if (platform::Text* text = EpisodeUnlockInfoText.Get())
            text->SetText(episode.UnLockInfoString());
    }
    if (platform::Text* text = EpisodeNameText.Get())
        text->SetText("Episode " + platform::Format::Int(episode.Id + 1));
    // Picture names use the Id as it is, so the cell titled "Episode 1" loads "Episodes/0".
    if (platform::Image* image = episodeImage.Get())
        image->picture = platform::Pictures::Load("Episodes/" + platform::Format::Int(episode.Id));
}

void MapCellComponent::ToggleEpisodeLevels() {
    // UpdateMapCell leaves the panel alone, so a refilled cell keeps its row folded or unfolded as
    // it was.
    if (platform::GameObject* panel = levelsPanel.Get()) panel->SetActive(!panel->ActiveSelf());
}

void MapCellComponent::OnLevelClicked(int levelNo) {
    // With 5 levels, 0 to 4 pass; the test comes before the index is converted to an unsigned
    // type, where -1 would turn into a huge position.
    if (levelNo < 0 || levelNo >= static_cast<int>(episode.levels.size())) return;
    if (MapWidget* map = MapWidget::Instance.Get())
        map->StartGameButtonClicked(episode, episode.levels[static_cast<std::size_t>(levelNo)]);
    // Asked for once the transition has started.
    if (ads::PkgManager* manager = ads::PkgManager::Instance.Get()) manager->ShowIntrstitial();
}

}  // namespace menus
