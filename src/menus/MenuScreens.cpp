/*
 * Builds the widget trees of the home and map screens in code and hands the resulting pointers to
 * their components. Each builder makes a canvas, stretches a root beneath it, adds the widgets,
 * hides the root and last adds the screen component, whose initialiser copies the collected
 * pointers into its fields. The map is built from the inside out: the level button template, the
 * cell template that refers to it, then the screen that refers to the cell template. Widgets are
 * placed by anchor, size and offset, so each one follows its edge or corner when the screen
 * changes shape.
 */
#include "menus/MenuScreens.h"

#include <string>
#include <utility>

#include "campaign/ButtonColors.h"
#include "campaign/CanvasOrder.h"
#include "menus/HomeWidget.h"
#include "menus/MapCellComponent.h"
#include "menus/MapLevelComponent.h"
#include "menus/MapWidget.h"
#include "platform/core/Format.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace menus {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Vector2;
using Factory = platform::WidgetFactory;

// Size of the generated episode pictures.
constexpr int kEpisodePictureWidth = 512;
// Width to height is 2 to 1, the same as the 360 by 180 episodeImage in a cell, so the picture
// fits there without distortion.
constexpr int kEpisodePictureHeight = 256;

const Color kButtonColor = campaign::kButtonColor;
const Color kAccent(0.9f, 0.6f, 0.1f, 1);
const Color kMainAction = campaign::kMainActionColor;

// The menus' background picture (assets/Backgrounds/Menu.png, drawn by
// assets/make_menu_art.sh) and the icons of the screens (assets/Icons/).
constexpr const char* kBackgroundPicture = "Backgrounds/Menu";
constexpr const char* kLockPicture = "Icons/Lock";
constexpr const char* kCoinPicture = "Icons/Coin";

std::shared_ptr<const platform::Picture> MenuPicture(const char* path, int width, int height) {
    // Width and height matter only for a path that is not registered yet; for a known path they
    // are ignored and the existing picture is loaded.
    if (!platform::Pictures::Contains(path))
        return platform::Pictures::Register(path, width, height);
    return platform::Pictures::Load(path);
}

// A screen's background: the landscape, darkened under the screen's own colour, covering the
// screen whatever its shape.
void Background(GameObject* root) {
    platform::Image* image = Factory::Panel(root, Color(0.75f, 0.78f, 0.85f, 1));
    image->picture = MenuPicture(kBackgroundPicture, 1280, 720);
    image->cropToFill = true;
}

// An icon beside a label, keeping its shape.
void Icon(GameObject* object, const char* path) {
    platform::Image* image = Factory::Panel(object, Color::White());
    image->picture = MenuPicture(path, 128, 128);
    image->preserveAspect = true;
}

// A button with a panel and, when label is not empty, a "Label" child holding the text.
platform::Button* MakeButton(GameObject* object, std::string label, int fontSize = 40) {
    return Factory::LabelledButton(object, kButtonColor, "Label", std::move(label), fontSize);
}

// ---- Home screen ----

struct HomeParts {
    // The one input: BuildHomeScreen sets it before the layout runs, because the widgets are hung
    // beneath it. The other fields are filled by BuildHomeLayout.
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
    // Ranking and profile have no HomeWidget field to go to; BuildHomeScreen binds these two
    // itself.
    platform::Button* ranking = nullptr;
    platform::Button* profile = nullptr;
};

// Below the shared top bar (120 units high) the screen has, from the top: a row of small
// buttons, the campaign progress, the big campaign button, then the other screens' buttons.
void BuildHomeLayout(HomeParts& p) {
    GameObject* root = p.root;
    Background(root);

    // Offsets run from the anchor to the widget's centre, with y pointing up. This button is 100
    // high at -190, so it spans 140 to 240 units below the top edge and leaves 20 free under the
    // top bar.
    p.exit =
        MakeButton(Factory::At("ExitButton", root, {0, 1}, {200, 100}, {130, -190}), "EXIT", 36);
    p.settings = MakeButton(Factory::At("SettingsButton", root, {1, 1}, {260, 100}, {-160, -190}),
                            "SETTINGS", 36);
    p.coins =
        Factory::Label(Factory::At("coinsText", root, {0.5f, 1}, {400, 100}, {0, -190}), "0", 48);
    p.coins->color = kAccent;
    Icon(Factory::At("coinsIcon", root, {0.5f, 1}, {64, 64}, {-90, -190}), kCoinPicture);

    // Half of 900 puts the bar's right end at x 450; the percentage, 200 wide and centred at 560,
    // starts at 460, which leaves a gap of 10.
    GameObject* bar = Factory::At("progressImage", root, {0.5f, 0.5f}, {900, 40}, {0, 230});
    p.progress = Factory::FillBar(bar, kAccent);
    p.percentage = Factory::Label(
        Factory::At("percentageText", root, {0.5f, 0.5f}, {200, 60}, {560, 230}), "0%", 44);

    p.campaign = MakeButton(Factory::At("CompaignButton", root, {0.5f, 0.5f}, {700, 220}, {0, 40}),
                            "CAMPAIGN", 72);
    // MakeButton paints its panel kButtonColor, so the main action is recoloured afterwards. The
    // Image is used without a check, which relies on the panel sitting on the same object as the
    // button.
    p.campaign->GetComponent<platform::Image>()->color = kMainAction;

    // The four buttons of this row are 340 wide and mirrored about the centre: they span -730 to
    // -390, -360 to -20, 20 to 360 and 390 to 730. Widening one means moving its neighbours.
    p.shop =
        MakeButton(Factory::At("ShopButton", root, {0.5f, 0.5f}, {340, 140}, {-560, -220}), "SHOP");
    p.talents = MakeButton(
        Factory::At("TallentsButton", root, {0.5f, 0.5f}, {340, 140}, {-190, -220}), "TALENTS");
    p.dailyBonus =
        MakeButton(Factory::At("DailyBonusButton", root, {0.5f, 0.5f}, {340, 140}, {190, -220}),
                   "DAILY BONUS", 36);
    // The daily bonus button's top right corner is at (360, -150), from 190 + 170 and -220 + 70.
    // The badge is centred 15 units inside that corner and, being 48 wide, sticks out by 9. It has
    // to be moved along with the button.
    p.badge = Factory::At("rewardAvailableNotification", root, {0.5f, 0.5f}, {48, 48}, {345, -165});
    Factory::Panel(p.badge, Color(0.9f, 0.1f, 0.1f, 1));
    p.badge->SetActive(false);
    p.ranking = MakeButton(
        Factory::At("RankingButton", root, {0.5f, 0.5f}, {340, 140}, {560, -220}), "RANKING");

    // The bottom row is split between two corners: profile and ad are measured from the left edge,
    // the other two from the right, so the pairs move apart on a wider screen.
    p.profile = MakeButton(Factory::At("PlayerProfileButton", root, {0, 0}, {300, 100}, {180, 80}),
                           "PROFILE", 36);
    p.ad = MakeButton(Factory::At("AdButton", root, {0, 0}, {200, 100}, {460, 80}), "AD", 36);
    p.moreGames = MakeButton(Factory::At("MoreGamesButton", root, {1, 0}, {320, 100}, {-460, 80}),
                             "MORE GAMES", 36);
    p.rate =
        MakeButton(Factory::At("RateButton", root, {1, 0}, {240, 100}, {-160, 80}), "RATE", 36);

    // The exit popup: a dimmed screen with a question and two buttons, closed until asked for.
    p.exitPopup = Factory::Stretched("ExitPopup", root);
    Factory::Panel(p.exitPopup, Color(0, 0, 0, 0.7f));
    GameObject* box = Factory::At("ExitBox", p.exitPopup, {0.5f, 0.5f}, {1000, 500});
    Factory::Panel(box, Color(0.15f, 0.15f, 0.2f, 1));
    // Anchored to the upper half of the box and 80 narrower than it, the question gets 920 by 250
    // units and stays clear of the buttons below.
    Factory::Label(Factory::Widget("ExitQuestion", box, {0, 0.5f}, {1, 1}, {-80, 0}),
                   "Do you want to quit?", 52);
    // Both buttons hang from the popup, not from ExitBox, but share its centre anchor and so land
    // inside it: 60 to 380 units to either side and 65 to 175 below the centre, in a box that
    // reaches 500 and 250. Moving or shrinking the box does not carry them along.
    p.exitYes = MakeButton(
        Factory::At("ExitYesButton", p.exitPopup, {0.5f, 0.5f}, {320, 110}, {-220, -120}), "YES");
    p.exitNo = MakeButton(
        Factory::At("ExitNoButton", p.exitPopup, {0.5f, 0.5f}, {320, 110}, {220, -120}), "NO");
    // The popup has its own switch besides the root's, so activating the root does not bring the
    // question up.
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
    platform::Text* text = Factory::Label(Factory::Stretched("LevelText", root), "1-1", 44);
    // Centred 26 units in from the corner and 44 wide, the marker keeps a margin of 4 to the
    // button's edges.
    GameObject* completed = Factory::At("completedMarker", root, {1, 1}, {44, 44}, {-26, -26});
    Factory::Panel(completed, Color(0.2f, 0.8f, 0.3f, 1));
    // Stretched between the two bottom corners, 12 high and centred at 6, this is a strip along
    // the button's lower edge.
    GameObject* current = Factory::Widget("currentMarker", root, {0, 0}, {1, 0}, {0, 12}, {0, 6});
    Factory::Panel(current, kAccent);
    GameObject* locked = Factory::Stretched("lockedMarker", root);
    Factory::Panel(locked, Color(0, 0, 0, 0.6f));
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
    // A cell is 1600 by 420 and split at half height: the header takes the upper 210 units and the
    // levels panel the lower 210. The header widgets are anchored at 0.75, the middle of the upper
    // half (315 of 420), so a change of the split has to change those anchors too.
    GameObject* root = platform::World::Current().CreateTemplate("mapCellTemplate");
    root->AddComponent<platform::RectPlacement>([](platform::RectPlacement& r) {
        r.sizeDelta = {1600, 420};
    });

    GameObject* cellArea = Factory::Widget("MapCell", root, {0, 0.5f}, {1, 1});
    platform::Button* mapCell = MakeButton(cellArea, "");
    platform::Image* picture = Factory::Panel(
        Factory::At("episodeImage", root, {0, 0.75f}, {360, 180}, {200, 0}), Color::White());
    platform::Text* name =
        Factory::Label(Factory::At("EpisodeNameText", root, {0.5f, 0.75f}, {600, 80}, {-200, 40}),
                       "Episode 1", 56);

    // The group is 120 high and exactly filled: the bar takes the lower 30 units and the text the
    // upper 90.
    GameObject* progress =
        Factory::At("progressGroup", root, {0.5f, 0.75f}, {700, 120}, {300, -30});
    platform::Image* fill =
        Factory::FillBar(Factory::At("progressFillImage", progress, {0.5f, 0}, {700, 30}, {0, 15}),
                         Color(0.2f, 0.8f, 0.3f, 1));
    platform::Text* progressText = Factory::Label(
        Factory::At("ProgressValueText", progress, {0.5f, 1}, {700, 90}, {0, -45}), "", 36);

    // This group spans x 600 to 1500 and the progress group 750 to 1450 at the same height, so
    // only one of them can be shown at a time. The template starts with progress shown and this
    // one hidden.
    GameObject* lockedInfo =
        Factory::At("lockedInfoGroup", root, {0.5f, 0.75f}, {900, 140}, {250, -30});
    Icon(Factory::At("LockImage", lockedInfo, {0, 0.5f}, {100, 100}, {60, 0}), kLockPicture);
    platform::Text* unlockText = Factory::Label(
        Factory::At("EpisodeUnlockInfoText", lockedInfo, {0.5f, 0.5f}, {760, 120}, {60, 0}), "",
        40);
    lockedInfo->SetActive(false);
    platform::Button* lockedButton = MakeButton(
        Factory::At("lockedEpisodeButton", root, {1, 0.75f}, {140, 140}, {-90, 0}), "LOCKED", 26);

    GameObject* levels = Factory::Widget("levelsPanel", root, {0, 0}, {1, 0.5f});
    GameObject* levelsContent = Factory::Stretched("LevelsScrollContent", levels);
    levels->SetActive(false);

    // The cell carries the level button template itself, so whoever fills a cell needs no other
    // route to it.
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
    GameObject* canvas = Factory::Canvas("HomeScreen", campaign::CanvasOrder::kHomeScreen);
    HomeParts p;
    p.root = Factory::Stretched("HomeWidget", canvas);
    BuildHomeLayout(p);
    // Comes before the component is added: hiding the root afterwards could undo what the
    // component's start-up decided.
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
    // A layout listener survives the RemoveAllListeners calls of BindButton. It holds a Ref and
    // tests it at each press, so a click after the HomeWidget is gone does nothing.
    p.ranking->AddLayoutListener([ref] {
        if (HomeWidget* live = ref.Get()) live->RankingButtonClicked();
    });
    p.profile->AddLayoutListener([ref] {
        if (HomeWidget* live = ref.Get()) live->PlayerProfileClicked();
    });
    return home;
}

MapWidget* BuildMapScreen(int episodeCount) {
    // Done before anything else, so that the paths are known by the time a cell loads its picture.
    RegisterEpisodePictures(episodeCount);
    MapLevelComponent* levelTemplate = BuildLevelButtonTemplate();
    MapCellComponent* cellTemplate = BuildEpisodeCellTemplate(levelTemplate);

    GameObject* canvas = Factory::Canvas("MapScreen", campaign::CanvasOrder::kMapScreen);
    GameObject* root = Factory::Stretched("MapWidget", canvas);
    Background(root);
    Factory::Label(Factory::At("MapTitle", root, {0.5f, 1}, {800, 100}, {0, -190}), "CAMPAIGN", 64);
    platform::Button* back =
        MakeButton(Factory::At("backButton", root, {0, 1}, {200, 100}, {130, -190}), "BACK", 36);
    // The cells scroll under a drag or the wheel in the area below the title, clipped to it.
    GameObject* view = Factory::Widget("mapScrollView", root, {0, 0}, {1, 1}, {0, -260}, {0, -130});
    // The view is 260 units shorter than the root and shifted down by half of that, so the whole
    // cut comes off the top. The title ends 240 units down (190 + 50), which leaves 20 between it
    // and the cells.
    view->AddComponent<platform::RectMask>();
    Factory::Panel(view, Color::Clear());  // takes presses between the cells, for dragging
    GameObject* content = Factory::Stretched("mapScrollContent", view);
    // The ScrollView and the mask sit on the view while the cells hang from its child, so
    // scrolling moves the content and the clipping area stays in place.
    view->AddComponent<platform::ScrollView>(
        [content](platform::ScrollView& s) { s.content = content; });
    root->SetActive(false);
    return canvas->AddComponent<MapWidget>([=](MapWidget& w) {
        w.rootObject = root;
        w.backButton = back;
        w.mapScrollContent = content;
        w.mapCellTemplate = cellTemplate;
    });
}

// Ids count from 0, while the cells are named from 1: a count of 3 registers "Episodes/0" to
// "Episodes/2". A count of zero or less registers nothing.
void RegisterEpisodePictures(int episodeCount) {
    for (int id = 0; id < episodeCount; ++id) {
        std::string path = "Episodes/" + platform::Format::Int(id);
        if (!platform::Pictures::Contains(path))
            platform::Pictures::Register(std::move(path), kEpisodePictureWidth,
                                         kEpisodePictureHeight);
    }
}

}  // namespace menus
