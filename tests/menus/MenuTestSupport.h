#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/PkgManager.h"
#include "campaign/Episode.h"
#include "campaign/GameManager.h"
#include "campaign/LoadingWidget.h"
#include "menus/HomeWidget.h"
#include "menus/MapWidget.h"
#include "menus/MenuNavigation.h"
#include "menus/MenuScreens.h"
#include "menus/TopBarWidget.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace menustest {

using testsupport::kFrame;

// Build indices of the test's scene list: the menus at 0, a mission scene at 1.
constexpr int kMenuScene = 0;
constexpr int kMissionScene = 1;

// An episode with `levels` levels, of which the first `completed` are completed and the first
// `unlocked` unlocked; every level plays in the mission scene.
inline campaign::Episode MakeEpisode(int id, int levels, int completed, int unlocked,
                                     bool isUnlocked, int currentLevel = 0) {
    campaign::Episode episode;
    episode.Id = id;
    episode.unlockEpisode = id;
    episode.unlockLevel = 5;
    episode.isUnlocked = isUnlocked;
    episode.currentLevel = currentLevel;
    for (int l = 0; l < levels; ++l) {
        campaign::Level level;
        level.Id = l;
        level.levelTarget = 3;
        level.levelSceneIndex = kMissionScene;
        level.time = 120;
        level.isCompleted = l < completed;
        level.isUnlocked = l < unlocked;
        episode.levels.push_back(level);
    }
    return episode;
}

// A stand-in for a screen that a later part of the menus brings (shop, talents, ...): it
// registers under a class name and counts its Show and Hide calls.
class FakeScreen final : public platform::Component {
public:
    std::string screenName;
    std::function<void()> onShow;  // runs at each Show, after the count
    int shown = 0;
    int hidden = 0;
    void Awake() override {
        menus::MenuNavigation::Register(
            screenName, *this,
            [this] {
                ++shown;
                if (onShow) onShow();
            },
            [this] { ++hidden; });
    }
};

// A test world with a menu scene as the game builds it (campaign manager, top bar, loading
// overlay, home screen and map) and a mission scene. The campaign the manager starts with is
// `campaign`, set before the menu scene opens.
class MenuTest : public testsupport::TestWorld {
public:
    std::vector<campaign::Episode> campaign{MakeEpisode(0, 8, 0, 1, true),
                                            MakeEpisode(1, 8, 0, 0, false)};
    std::string managerType;

    MenuTest() {
        world().SetSceneList({
            {"Menu", [this] { BuildMenu(); }},
            {"Mission", [] { platform::CreateObject("MissionRoot"); }},
        });
    }
    // Opens the menu scene and runs its first frame (the screens' start-up).
    void OpenMenu() {
        world().OpenScene(kMenuScene);
        Step();
    }

    static menus::HomeWidget& Home() { return *menus::HomeWidget::Instance; }
    static menus::MapWidget& Map() { return *menus::MapWidget::Instance; }
    static campaign::GameManager& Manager() { return *campaign::GameManager::Instance; }

    // The object at a path of names ("HomeWidget/percentageText"): the first object of the
    // first name, inactive ones included, then a child by each later name.
    platform::GameObject* At(std::string_view path) const {
        std::vector<std::string> names;
        std::string name;
        for (char c : path) {
            if (c == '/') {
                names.push_back(name);
                name.clear();
            } else {
                name += c;
            }
        }
        names.push_back(name);
        platform::GameObject* object = world().FindObject(names[0], true);
        for (std::size_t i = 1; object && i < names.size(); ++i) {
            platform::Transform* child = object->transform().Find(names[i]);
            object = child ? &child->gameObject() : nullptr;
        }
        return object;
    }
    std::string TextAt(std::string_view path) const {
        platform::GameObject* object = At(path);
        platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "<no text at " + std::string(path) + ">";
    }
    platform::Button* ButtonAt(std::string_view path) const {
        platform::GameObject* object = At(path);
        return object ? object->GetComponent<platform::Button>() : nullptr;
    }
    bool Click(std::string_view path) const {
        platform::Button* button = ButtonAt(path);
        return button && button->Click();
    }
    bool Active(std::string_view path) const {
        platform::GameObject* object = At(path);
        return object && object->ActiveInHierarchy();
    }
    // Adds a stand-in screen registered under name to the loaded scene.
    FakeScreen* AddScreen(std::string name) {
        return platform::CreateObject(name + "Stand-in")
            ->AddComponent<FakeScreen>([&name](FakeScreen& s) { s.screenName = name; });
    }

    // Puts the ad manager into the menu scene (it survives scene loads, as in the game).
    void AddAdManager() {
        menuExtras.push_back(
            [] { platform::CreateObject("PkgManager")->AddComponent<ads::PkgManager>(); });
    }
    // The requests the ad manager has taken, read from its log lines.
    static int AdRequests(std::string_view kind) {
        int count = 0;
        for (const std::string& line : platform::Log::History())
            if (line.find("PkgManager") != std::string::npos &&
                line.find(kind) != std::string::npos)
                ++count;
        return count;
    }
    static int Interstitials() { return AdRequests("interstitial"); }
    static int RewardedVideos() { return AdRequests("rewarded video"); }

    // Extra objects the menu scene gets (ad manager, stand-in screens), made after the screens.
    std::vector<std::function<void()>> menuExtras;

private:
    void BuildMenu() {
        platform::CreateObject("GameManager")
            ->AddComponent<campaign::GameManager>([this](campaign::GameManager& m) {
                m.episodes = campaign;
                m.type = managerType;
            });
        platform::GameObject* topBar = platform::CreateObject("TopBarWidget");
        platform::GameObject* bar = platform::CreateObject("topBarWidget", topBar);
        platform::GameObject* coins = platform::CreateObject("coinsText", bar);
        platform::Text* coinsText = coins->AddComponent<platform::Text>();
        topBar->AddComponent<menus::TopBarWidget>([=](menus::TopBarWidget& w) {
            w.topBarWidget = bar;
            w.coinsText = coinsText;
        });
        platform::GameObject* loading = platform::CreateObject("LoadingWidget");
        platform::GameObject* overlay = platform::CreateObject("overlayRoot", loading);
        loading->AddComponent<campaign::LoadingWidget>(
            [overlay](campaign::LoadingWidget& w) { w.overlayRoot = overlay; });
        menus::BuildHomeScreen();
        menus::BuildMapScreen(static_cast<int>(campaign.size()));
        for (auto& extra : menuExtras) extra();
    }
};

}  // namespace menustest
