#include "content/Scenes.h"

#include <string>

#include "content/CampaignSceneObjects.h"

namespace content {
namespace {
void BuildMenu() {
    BuildMenuSceneCampaignObjects();
}
void BuildStartup() {
    BuildStartupSceneObjects();
}
void BuildMission() {
    BuildMissionSceneBasics();
}
}  // namespace

std::vector<platform::SceneEntry> SceneList() {
    std::vector<platform::SceneEntry> scenes = {
        {"Menu", BuildMenu},
        {"Startup", BuildStartup},
    };
    for (int i = 1; i <= kMissionSceneCount; ++i)
        scenes.push_back({"Mission" + std::to_string(i), BuildMission});
    return scenes;
}

}  // namespace content
