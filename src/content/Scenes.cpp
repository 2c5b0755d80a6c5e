#include "content/Scenes.h"

#include <string>

#include "content/BuiltInCampaign.h"
#include "content/CampaignSceneObjects.h"
#include "content/MissionMaps.h"
#include "content/RangeScene.h"
#include "content/SceneAudio.h"
#include "menus/HomeWidget.h"
#include "menus/MenuBackKey.h"
#include "menus/MenuNavigation.h"
#include "menus/MenuScreens.h"
#include "player/PlayerScreens.h"
#include "player/SettingsWidget.h"
#include "player/WeaponDisplay.h"

namespace content {
namespace {
void BuildMenu() {
    BuildMenuSceneCampaignObjects();
    menus::HomeWidget* home = menus::BuildHomeScreen();
    // The rifle turning beside the campaign button; a drag turns it.
    player::BuildWeaponDisplay("WeaponDisplay", home->rootObject.Get(), {0.5f, 0.5f}, {340, 300},
                               {-660, 40});
    menus::BuildMapScreen(static_cast<int>(BuiltInCampaign().size()));
    // The settings screen lives for the whole run: the first one built is the one the home
    // screen opens (a later menu load's copy is refused here and removes itself).
    player::SettingsWidget* settings = player::BuildSettingsScreen();
    menus::MenuNavigation::Register(
        "SettingsWidget", *settings,
        [] {
            if (player::SettingsWidget* live = player::SettingsWidget::Instance.Get()) live->Show();
        },
        [] {
            if (player::SettingsWidget* live = player::SettingsWidget::Instance.Get()) live->Hide();
        });
    menus::BuildMenuBackKey();
    BuildSceneAudio(kMenuMusic);
}
void BuildStartup() {
    BuildStartupSceneObjects();
}
}  // namespace

std::vector<platform::SceneEntry> SceneList() {
    std::vector<platform::SceneEntry> scenes = {
        {"Menu", BuildMenu},
        {"Startup", BuildStartup},
    };
    const std::vector<MissionMapDesign>& maps = MissionMaps();
    for (int i = 0; i < kMissionSceneCount; ++i) {
        const MissionMapDesign& map = maps[static_cast<std::size_t>(i) % maps.size()];
        scenes.push_back({"Mission" + std::to_string(i + 1), [&map] { BuildMissionScene(map); }});
    }
    scenes.push_back({"Range", BuildRangeScene});
    return scenes;
}

}  // namespace content
