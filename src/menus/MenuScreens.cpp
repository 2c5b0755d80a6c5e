#include "menus/MenuScreens.h"

#include <string>
#include <utility>

#include "menus/HomeWidget.h"
#include "menus/MapCellComponent.h"
#include "menus/MapLevelComponent.h"
#include "menus/MapWidget.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Text.h"

namespace menus {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;

// Draw order: the menu screens lie under the shared top bar (10), popup (20) and overlay (30).
constexpr int kHomeOrder = 1;
constexpr int kMapOrder = 2;

// Size of the generated episode pictures.
constexpr int kEpisodePictureWidth = 512;
constexpr int kEpisodePictureHeight = 256;

const Color kBackground(0.08f, 0.1f, 0.12f, 1);
const Color kButtonColor(0.25f, 0.3f, 0.35f, 1);
const Color kAccent(0.9f, 0.6f, 0.1f, 1);

GameObject* CanvasRoot(std::string name, int sortingOrder) {
    GameObject* root = platform::CreateObject(std::move(name));
    root->AddComponent<platform::Canvas>(
        [sortingOrder](platform::Canvas& c) { c.sortingOrder = sortingOrder; });
    root->AddComponent<platform::RectPlacement>();
    return root;
}

// A widget under parent, placed by anchors (fractions of the parent), a size and an offset.
GameObject* Widget(std::string name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax,
                   Vector2 sizeDelta = {0, 0}, Vector2 position = {0, 0}) {
    GameObject* object = platform::CreateObject(std::move(name), parent);
    object->AddComponent<platform::RectPlacement>([&](platform::RectPlacement& r) {
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = sizeDelta;
        r.anchoredPosition = position;
    });
    return object;
}

// A widget anchored at one point of its parent.
GameObject* At(std::string name, GameObject* parent, Vector2 anchor, Vector2 size,
               Vector2 position = {0, 0}) {
    return Widget(std::move(name), parent, anchor, anchor, size, position);
}

GameObject* Stretched(std::string name, GameObject* parent) {
    return Widget(std::move(name), parent, {0, 0}, {1, 1});
}

platform::Text* Label(GameObject* object, std::string text, int fontSize) {
    return object->AddComponent<platform::Text>([&](platform::Text& t) {
        t.text = std::move(text);
        t.fontSize = fontSize;
        t.color = Color::White();
        t.alignment = platform::TextAlignment::MiddleCenter;
    });
}

platform::Image* Panel(GameObject* object, Color color) {
    return object->AddComponent<platform::Image>([color](platform::Image& i) { i.color = color; });
}

platform::Image* FillBar(GameObject* object, Color color) {
    return object->AddComponent<platform::Image>([color](platform::Image& i) {
        i.color = color;
        i.type = platform::Image::Type::Filled;
        i.fillMethod = platform::Image::FillMethod::Horizontal;
        i.SetFillAmount(0);
    });
}

// A button with a panel and, when label is not empty, a "Label" child holding the text.
platform::Button* MakeButton(GameObject* object, std::string label, int fontSize = 40) {
    Panel(object, kButtonColor);
    platform::Button* button = object->AddComponent<platform::Button>();
    if (!label.empty()) Label(Stretched("Label", object), std::move(label), fontSize);
    return button;
}

// ---- Home screen ----

struct HomeParts {
    GameObject* root = nullptr;
    platform::Button* ad = nullptr;
    platform::Button* talents = nullptr;
    platform::Button* dailyBonus = nullptr;
    platform::Button* shop = nullptr;
    platform::Button* campaign = nullptr;
    platform::Image* progress = nullptr;
    platform::Text* percentage = nullptr;
    GameObject* badge = nullptr;
    platform::Button* settings = nullptr;
    platform::Button* exit = nullptr;
    platform::Button* moreGames = nullptr;
    platform::Button* rate = nullptr;
    platform::Text* coins = nullptr;
    GameObject* exitPopup = nullptr;
    platform::Button* exitYes = nullptr;
    platform::Button* exitNo = nullptr;
    platform::Button* ranking = nullptr;
    platform::Button* profile = nullptr;
};

// Below the shared top bar (120 units high) the screen has, from the top: a row of small
// buttons, the campaign progress, the big campaign button, then the other screens' buttons.
void BuildHomeLayout(HomeParts& p) {
    GameObject* root = p.root;
    Panel(root, kBackground);

    p.exit = MakeButton(At("ExitButton", root, {0, 1}, {200, 100}, {130, -190}), "EXIT", 36);
    p.settings =
        MakeButton(At("SettingsButton", root, {1, 1}, {260, 100}, {-160, -190}), "SETTINGS", 36);
    p.coins = Label(At("coinsText", root, {0.5f, 1}, {400, 100}, {0, -190}), "0", 48);
    p.coins->color = kAccent;

    GameObject* bar = At("progressImage", root, {0.5f, 0.5f}, {900, 40}, {0, 230});
    p.progress = FillBar(bar, kAccent);
    p.percentage = Label(At("percentageText", root, {0.5f, 0.5f}, {200, 60}, {560, 230}), "0%", 44);

    p.campaign =
        MakeButton(At("CompaignButton", root, {0.5f, 0.5f}, {700, 220}, {0, 40}), "CAMPAIGN", 72);

    p.shop = MakeButton(At("ShopButton", root, {0.5f, 0.5f}, {340, 140}, {-560, -220}), "SHOP");
    p.talents =
        MakeButton(At("TallentsButton", root, {0.5f, 0.5f}, {340, 140}, {-190, -220}), "TALENTS");
    p.dailyBonus = MakeButton(At("DailyBonusButton", root, {0.5f, 0.5f}, {340, 140}, {190, -220}),
                              "DAILY BONUS", 36);
    p.badge = At("rewardAvailableNotification", root, {0.5f, 0.5f}, {48, 48}, {345, -165});
    Panel(p.badge, Color(0.9f, 0.1f, 0.1f, 1));
    p.badge->SetActive(false);
    p.ranking =
        MakeButton(At("RankingButton", root, {0.5f, 0.5f}, {340, 140}, {560, -220}), "RANKING");

    p.profile =
        MakeButton(At("PlayerProfileButton", root, {0, 0}, {300, 100}, {180, 80}), "PROFILE", 36);
    p.ad = MakeButton(At("AdButton", root, {0, 0}, {200, 100}, {460, 80}), "AD", 36);
    p.moreGames =
        MakeButton(At("MoreGamesButton", root, {1, 0}, {320, 100}, {-460, 80}), "MORE GAMES", 36);
    p.rate = MakeButton(At("RateButton", root, {1, 0}, {240, 100}, {-160, 80}), "RATE", 36);

    // The exit popup: a dimmed screen with a question and two buttons, closed until asked for.
    p.exitPopup = Stretched("ExitPopup", root);
    Panel(p.exitPopup, Color(0, 0, 0, 0.7f));
    GameObject* box = At("ExitBox", p.exitPopup, {0.5f, 0.5f}, {1000, 500});
    Panel(box, Color(0.15f, 0.15f, 0.2f, 1));
    Label(Widget("ExitQuestion", box, {0, 0.5f}, {1, 1}, {-80, 0}), "Do you want to quit?", 52);
    p.exitYes =
        MakeButton(At("ExitYesButton", p.exitPopup, {0.5f, 0.5f}, {320, 110}, {-220, -120}), "YES");
    p.exitNo =
        MakeButton(At("ExitNoButton", p.exitPopup, {0.5f, 0.5f}, {320, 110}, {220, -120}), "NO");
    p.exitPopup->SetActive(false);
}

// ---- Map screen ----

// A level button: the button itself, its label and the three markers.
MapLevelComponent* BuildLevelButtonTemplate() {
    GameObject* root = platform::World::Current().CreateTemplate("levelButtonTemplate");
    root->AddComponent<platform::RectPlacement>([](platform::RectPlacement& r) {
        r.sizeDelta = {150, 150};
    });
    platform::Button* button = MakeButton(root, "");
    platform::Text* text = Label(Stretched("LevelText", root), "1-1", 44);
    GameObject* completed = At("completedMarker", root, {1, 1}, {44, 44}, {-26, -26});
    Panel(completed, Color(0.2f, 0.8f, 0.3f, 1));
    GameObject* current = Widget("currentMarker", root, {0, 0}, {1, 0}, {0, 12}, {0, 6});
    Panel(current, kAccent);
    GameObject* locked = Stretched("lockedMarker", root);
    Panel(locked, Color(0, 0, 0, 0.6f));
    return root->AddComponent<MapLevelComponent>([=](MapLevelComponent& c) {
        c.mapLevelButton = button;
        c.completedMarker = completed;
        c.currentMarker = current;
        c.lockedMarker = locked;
        c.LevelText = text;
    });
}

// An episode cell: picture and name over the clickable area, then either the progress or the
// lock and its hint, and below them the levels panel, folded until the cell is clicked.
MapCellComponent* BuildEpisodeCellTemplate(MapLevelComponent* levelTemplate) {
    GameObject* root = platform::World::Current().CreateTemplate("mapCellTemplate");
    root->AddComponent<platform::RectPlacement>([](platform::RectPlacement& r) {
        r.sizeDelta = {1600, 420};
    });

    GameObject* cellArea = Widget("MapCell", root, {0, 0.5f}, {1, 1});
    platform::Button* mapCell = MakeButton(cellArea, "");
    platform::Image* picture =
        Panel(At("episodeImage", root, {0, 0.75f}, {360, 180}, {200, 0}), Color::White());
    platform::Text* name =
        Label(At("EpisodeNameText", root, {0.5f, 0.75f}, {600, 80}, {-200, 40}), "Episode 1", 56);

    GameObject* progress = At("progressGroup", root, {0.5f, 0.75f}, {700, 120}, {300, -30});
    platform::Image* fill =
        FillBar(At("progressFillImage", progress, {0.5f, 0}, {700, 30}, {0, 15}),
                Color(0.2f, 0.8f, 0.3f, 1));
    platform::Text* progressText =
        Label(At("ProgressValueText", progress, {0.5f, 1}, {700, 90}, {0, -45}), "", 36);

    GameObject* lockedInfo = At("lockedInfoGroup", root, {0.5f, 0.75f}, {900, 140}, {250, -30});
    Panel(At("LockImage", lockedInfo, {0, 0.5f}, {100, 100}, {60, 0}), Color::Gray());
    platform::Text* unlockText =
        Label(At("EpisodeUnlockInfoText", lockedInfo, {0.5f, 0.5f}, {760, 120}, {60, 0}), "", 40);
    lockedInfo->SetActive(false);
    platform::Button* lockedButton =
        MakeButton(At("lockedEpisodeButton", root, {1, 0.75f}, {140, 140}, {-90, 0}), "");

    GameObject* levels = Widget("levelsPanel", root, {0, 0}, {1, 0.5f});
    GameObject* levelsContent = Stretched("LevelsScrollContent", levels);
    levels->SetActive(false);

    return root->AddComponent<MapCellComponent>([=](MapCellComponent& c) {
        c.MapCell = mapCell;
        c.EpisodeNameText = name;
        c.EpisodeUnlockInfoText = unlockText;
        c.ProgressValueText = progressText;
        c.levelsPanel = levels;
        c.progressGroup = progress;
        c.lockedInfoGroup = lockedInfo;
        c.lockedEpisodeButton = lockedButton;
        c.LevelsScrollContent = levelsContent;
        c.progressFillImage = fill;
        c.episodeImage = picture;
        c.levelButtonTemplate = levelTemplate;
    });
}

}  // namespace

HomeWidget* BuildHomeScreen() {
    GameObject* canvas = CanvasRoot("HomeScreen", kHomeOrder);
    HomeParts p;
    p.root = Stretched("HomeWidget", canvas);
    BuildHomeLayout(p);
    p.root->SetActive(false);
    HomeWidget* home = canvas->AddComponent<HomeWidget>([&p](HomeWidget& w) {
        w.rootObject = p.root;
        w.AdButton = p.ad;
        w.TallentsButton = p.talents;
        w.DailyBonusButton = p.dailyBonus;
        w.ShopButton = p.shop;
        w.CompaignButton = p.campaign;
        w.progressImage = p.progress;
        w.percentageText = p.percentage;
        w.rewardAvailableNotification = p.badge;
        w.SettingsButton = p.settings;
        w.ExitButton = p.exit;
        w.MoreGamesButton = p.moreGames;
        w.RateButton = p.rate;
        w.coinsText = p.coins;
        w.ExitPopup = p.exitPopup;
        w.ExitYesButton = p.exitYes;
        w.ExitNoButton = p.exitNo;
    });
    // The ranking and profile entries are the layout's own: code never rebinds them.
    platform::Ref<HomeWidget> ref(home);
    p.ranking->AddLayoutListener([ref] {
        if (HomeWidget* live = ref.Get()) live->RankingButtonClicked();
    });
    p.profile->AddLayoutListener([ref] {
        if (HomeWidget* live = ref.Get()) live->PlayerProfileClicked();
    });
    return home;
}

MapWidget* BuildMapScreen(int episodeCount) {
    RegisterEpisodePictures(episodeCount);
    MapLevelComponent* levelTemplate = BuildLevelButtonTemplate();
    MapCellComponent* cellTemplate = BuildEpisodeCellTemplate(levelTemplate);

    GameObject* canvas = CanvasRoot("MapScreen", kMapOrder);
    GameObject* root = Stretched("MapWidget", canvas);
    Panel(root, kBackground);
    Label(At("MapTitle", root, {0.5f, 1}, {800, 100}, {0, -190}), "CAMPAIGN", 64);
    platform::Button* back =
        MakeButton(At("backButton", root, {0, 1}, {200, 100}, {130, -190}), "BACK", 36);
    GameObject* content =
        Widget("mapScrollContent", root, {0.5f, 0}, {0.5f, 1}, {1600, -260}, {0, -130});
    root->SetActive(false);
    return canvas->AddComponent<MapWidget>([=](MapWidget& w) {
        w.rootObject = root;
        w.backButton = back;
        w.mapScrollContent = content;
        w.mapCellTemplate = cellTemplate;
    });
}

void RegisterEpisodePictures(int episodeCount) {
    for (int id = 0; id < episodeCount; ++id) {
        std::string path = "Episodes/" + platform::Format::Int(id);
        if (!platform::Pictures::Contains(path))
            platform::Pictures::Register(std::move(path), kEpisodePictureWidth,
                                         kEpisodePictureHeight);
    }
}

}  // namespace menus
