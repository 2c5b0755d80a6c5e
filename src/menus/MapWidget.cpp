/*
 * Shows the campaign map: Start builds one cell per episode from the manager's list, and Show and
 * Hide switch the root object on and off without rebuilding anything. A level click arrives from a
 * cell at StartGameButtonClicked, which puts the home screen and the map away and hands the choice
 * to the campaign manager. The cells hold copies of the episodes, so later changes to the list
 * appear only after CreateMap runs again.
 */
#include "menus/MapWidget.h"

#include <string>

#include "ads/PkgManager.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "menus/HomeWidget.h"
#include "menus/ListLayout.h"
#include "menus/MenuNavigation.h"
#include "menus/TopBarWidget.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace menus {

void MapWidget::Awake() {
    if (Instance && Instance.Get() != this) return;  // a live map keeps the place
    Instance = this;
    MenuNavigation::Register(
        "MapWidget", *this, [this] { Show(); }, [this] { Hide(); });
}

void MapWidget::OnEnable() {
    backClick_ = platform::BindClick(backButton, [this] { BackButtonClicked(); });
}

void MapWidget::OnDisable() {
    backClick_.Reset();
}

void MapWidget::Start() {
    campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    if (!manager) {
        platform::Log::Write("MapWidget: no campaign manager; the map stays empty");
        return;
    }
    // Built whether or not the map opens now, because the home screen later calls Show, which
    // makes no cells.
    CreateMap(manager->episodes);
    // The type that opens the map is "ShopWidget"; HomeWidget::Start does not open home for it, so
    // the two do not compete.
    if (manager->type == "ShopWidget") {
        if (campaign::LoadingWidget* overlay = campaign::LoadingWidget::Instance.Get())
            overlay->Hide();
        Show();
    }
}

void MapWidget::Show() {
    if (TopBarWidget* topBar = TopBarWidget::Instance.Get()) topBar->Show();
    if (platform::GameObject* root = rootObject.Get()) root->SetActive(true);
}

void MapWidget::Hide() {
    if (platform::GameObject* root = rootObject.Get()) root->SetActive(false);
}

void MapWidget::CreateMap(const std::vector<campaign::Episode>& episodes) {
    platform::GameObject* content = mapScrollContent.Get();
    if (!content) return;
    ClearList(*content);
    const MapCellComponent* cellTemplate = mapCellTemplate.Get();
    if (!cellTemplate) {
        platform::Log::Write("MapWidget: no episode cell template; the map stays empty");
        return;
    }
    int index = 0;
    for (const campaign::Episode& episode : episodes) {
        platform::GameObject* copy =
            gameObject().world().Instantiate(cellTemplate->gameObject(), content);
        copy->SetName("EpisodeCell" + platform::Format::Int(episode.Id + 1));
        // index counts copies, not Ids: with a template height of 100 and the default gap of 20,
        // the tops lie at 0, -120 and -240.
        PlaceInList(*copy, index++, ListDirection::Column);
        if (MapCellComponent* cell = copy->GetComponent<MapCellComponent>())
            cell->UpdateMapCell(episode);
    }
}

// Both arguments are copies, so moving the episode on leaves the cell's own one intact.
void MapWidget::StartGameButtonClicked(campaign::Episode episode, campaign::Level level) {
    if (HomeWidget* home = HomeWidget::Instance.Get()) home->Hide();
    Hide();
    campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    if (!manager) {
        platform::Log::Write("MapWidget: no campaign manager; the level cannot start");
        return;
    }
    // Selects the level and starts the transition: overlay on, top bar off, 2 seconds, scene.
    manager->PlayGame(std::move(episode), level);
}

void MapWidget::BackButtonClicked() {
    if (HomeWidget* home = HomeWidget::Instance.Get()) home->Show();
    Hide();
    MenuNavigation::Hide("ShopWidget");
}

void MapWidget::ShowAdNow() {
    if (ads::PkgManager* manager = ads::PkgManager::Instance.Get()) manager->ShowIntrstitial();
}

}  // namespace menus
