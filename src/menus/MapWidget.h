#pragma once

#include <vector>

#include "campaign/Episode.h"
#include "campaign/Level.h"
#include "menus/MapCellComponent.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/ui/Button.h"

namespace menus {

// The campaign map: one cell per episode, built before the map's first frame from the
// campaign of that moment, from which the player starts a mission. A scene object of the menu
// scene; each load of the scene makes a new one, which becomes Instance.
class MapWidget final : public platform::Component {
public:
    // The live map screen; a later one does not take the place while this one lives.
    static inline platform::WorldInstance<MapWidget> Instance;

    platform::Ref<platform::GameObject> rootObject;  // everything the screen shows
    platform::Ref<platform::Button> backButton;
    platform::Ref<platform::GameObject> mapScrollContent;  // holds the episode cells
    platform::Ref<MapCellComponent> mapCellTemplate;       // copied once per episode

    // Shows the top bar and activates the root object.
    void Show();
    void Hide();
    // Rebuilds every cell, one per episode in list order, named "EpisodeCell{Id + 1}".
    void CreateMap(const std::vector<campaign::Episode>& episodes);
    // Hides the menus, selects the level and starts the campaign manager's transition into it.
    void StartGameButtonClicked(campaign::Episode episode, campaign::Level level);
    // Back to the home screen (refreshed); the shop is closed too.
    void BackButtonClicked();
    // Asks the ad placement manager, when there is one, for an interstitial. Not bound by code.
    void ShowAdNow();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    platform::Subscription backClick_;  // the back button's binding while the map is active
};

}  // namespace menus
