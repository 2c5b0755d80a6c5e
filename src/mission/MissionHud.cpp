/*
 * Builds three separate canvases in code: the running counters, the target panel and the result
 * panel. Each builder creates its widgets first, then adds one component to its root and hands
 * over the widget pointers in a setup callback, so the wiring does not depend on object names. The
 * builders pass nothing to each other; the result screen reaches the tracker later through
 * TargetHandler's static event and Instance. Small helpers hold what repeats, such as the button
 * size and the columns of a statistics row.
 */
#include "mission/MissionHud.h"

#include <string>

#include "campaign/ButtonColors.h"
#include "campaign/CanvasOrder.h"
#include "campaign/GameManager.h"
#include "campaign/Utilities.h"
#include "mission/LevelTargetHandler.h"
#include "mission/PlayerWonHandler.h"
#include "mission/TargetHandler.h"
#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetFactory.h"

namespace mission {
namespace {

using campaign::kButtonColor;
using campaign::kMainActionColor;
using platform::Color;
using platform::GameObject;
using platform::Text;
using platform::Vector2;
using Factory = platform::WidgetFactory;

using campaign::CanvasOrder;

// The anchor is a fraction of the parent's area and the position an offset from that point. {0.5,
// 1} is the middle of the top edge, so a more negative y lies further down; with {0.5, 0}, the
// bottom edge, a positive y moves up.
Text* LabelAt(std::string name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position,
              std::string text, int fontSize,
              platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter) {
    return Factory::Label(Factory::At(std::move(name), parent, anchor, size, position),
                          std::move(text), fontSize, alignment);
}

// A button named `name` with its label as the child "<name>Text".
platform::Button* LabelledButton(const std::string& name, std::string label, GameObject* parent,
                                 Vector2 anchor, Vector2 position, Text** labelText = nullptr) {
    // The size is fixed at 300 by 100, so buttons in one row need x positions at least 300 apart.
    // A caller that wants to reword the label later passes labelText to receive it.
    return Factory::LabelledButton(Factory::At(name, parent, anchor, {300, 100}, position),
                                   kButtonColor, name + "Text", std::move(label), 40, labelText);
}

// The HUD's row of texts, like the menu screens' first row, lies clear of the coin bar across the
// top (120 units), which the result screen shows again and which then stays for the next mission.
constexpr float kHudRowY = -190;

void BuildTargetHandler() {
    GameObject* root = Factory::Canvas("TargetHandler", CanvasOrder::kMissionHud);
    using platform::TextAlignment;
    Text* enemyKills = LabelAt("EnemyKillsText", root, {0, 1}, {500, 70}, {270, kHudRowY},
                               "Enemy Kills: 0", 36, TextAlignment::MiddleLeft);
    Text* playerKills =
        LabelAt("PlayerKillsText", root, {0.5f, 1}, {300, 80}, {-200, kHudRowY}, "0/0", 48);
    // The kill count and the timer are 400 units apart and 300 wide, which leaves 100 between
    // them.
    Text* timer = LabelAt("TimmerText", root, {0.5f, 1}, {300, 80}, {200, kHudRowY}, "", 48);
    root->AddComponent<TargetHandler>([=](TargetHandler& t) {
        t.EnemyKillsText = enemyKills;
        t.PlayerKillsText = playerKills;
        t.TimmerText = timer;
    });
}

// What the target panel says: the selected level's target and time limit.
std::string TargetDescription() {
    const campaign::GameManager* manager = campaign::GameManager::Instance.Get();
    // Without a manager there is no level to quote, so the sentence does without numbers.
    if (!manager) return "Kill the enemies before the time runs out";
    // The text is composed once, while the panel is built. The level must therefore be selected
    // beforehand; a later change of currentLevel does not reach the panel.
    const campaign::Level& level = manager->currentLevel;
    return "Kill " + std::to_string(level.levelTarget) + " enemies in " +
           campaign::Utilities::FloatToTime(static_cast<float>(level.time), "#00:00");
}

void BuildLevelTargetHandler() {
    GameObject* root = Factory::Canvas("LevelTargetHandler", CanvasOrder::kTargetPanel);
    GameObject* panel = Factory::At("PlayerTargetWidgit", root, {0.5f, 0.5f}, {1100, 600});
    Factory::Panel(panel, Color(0.1f, 0.12f, 0.15f, 0.92f));
    LabelAt("TargetTitle", panel, {0.5f, 1}, {1000, 100}, {0, -80}, "MISSION TARGET", 56);
    LabelAt("TargetText", panel, {0.5f, 0.5f}, {1000, 120}, {0, 30}, TargetDescription(), 44);
    platform::Button* play = LabelledButton("playButton", "PLAY", panel, {0.5f, 0}, {0, 110});
    // LabelledButton applied the ordinary button colour, which is replaced here for the main
    // action. The Image is used without a null check, so this relies on the factory putting one on
    // the button's own object.
    play->GetComponent<platform::Image>()->color = kMainActionColor;
    root->AddComponent<LevelTargetHandler>([=](LevelTargetHandler& h) {
        // LevelTargetHandler binds playButton in OnEnable, so the field has to be filled by the
        // time the component is enabled.
        h.PlayerTargetWidgit = panel;
        h.playButton = play;
    });
}

// One statistics row of the result panel: a caption, the count and its reward.
void StatRow(GameObject* panel, const std::string& caption, float y, const std::string& countName,
             const std::string& rewardName, Text** count, Text** reward) {
    using platform::TextAlignment;
    // The caption takes its object name from the count, for example "PlayerKillsCountTextCaption".
    // It is not handed back, unlike the count and the reward, which SetStats rewrites when the
    // mission ends.
    LabelAt(countName + "Caption", panel, {0.5f, 1}, {420, 70}, {-300, y}, caption, 38,
            TextAlignment::MiddleLeft);
    *count = LabelAt(countName, panel, {0.5f, 1}, {220, 70}, {40, y}, "0", 38);
    *reward = LabelAt(rewardName, panel, {0.5f, 1}, {260, 70}, {330, y}, "0", 38);
}

void BuildPlayerWonHandler() {
    GameObject* root = Factory::Canvas("PlayerWonHandler", CanvasOrder::kResultPanel);
    // Below the coin bar, which the result screen shows again.
    GameObject* panel = Factory::At("PlayerWonWidgit", root, {0.5f, 0.5f}, {1300, 900}, {0, -70});
    Factory::Panel(panel, Color(0.08f, 0.08f, 0.1f, 0.95f));
    // Left empty because the result screen writes the title once the outcome is known.
    Text* title = LabelAt("PopupTitle", panel, {0.5f, 1}, {1200, 110}, {0, -80}, "", 64);

    // StatRow fills these through its out parameters. That must happen before the AddComponent
    // call below, whose callback copies the pointers as they stand at that moment.
    Text *killsCount = nullptr, *killsReward = nullptr;
    Text *headshotCount = nullptr, *headshotReward = nullptr;
    Text *bonusCount = nullptr, *bonusReward = nullptr;
    Text *timeText = nullptr, *timeReward = nullptr;
    // The rows step down by 80 units and their texts are 70 high, leaving 10 between rows: -210,
    // -290, -370, -450. The total follows 100 below the last one.
    StatRow(panel, "Kills", -210, "PlayerKillsCountText", "PlayerKillsRewardText", &killsCount,
            &killsReward);
    StatRow(panel, "Headshots", -290, "PlayerHeadshotKillsCountText",
            "PlayerHeadshotKillsRewardText", &headshotCount, &headshotReward);
    StatRow(panel, "Bonus", -370, "PlayerBonusKillsCountText", "PlayerBonusKillsRewardText",
            &bonusCount, &bonusReward);
    StatRow(panel, "Time left", -450, "PlayerFinishTimeText", "PlayerFinishTimeRewardText",
            &timeText, &timeReward);
    LabelAt("PlayerTotalRewardCaption", panel, {0.5f, 1}, {420, 80}, {-300, -550}, "Total", 44,
            platform::TextAlignment::MiddleLeft);
    Text* total =
        LabelAt("PlayerTotalRewardText", panel, {0.5f, 1}, {260, 80}, {330, -550}, "0", 44);

    // These two labels are kept because their wording depends on the outcome: "Next" and "Back"
    // after a win, "Retry" and "Home" after a failure.
    Text* nextText = nullptr;
    Text* backText = nullptr;
    platform::Button* next =
        LabelledButton("NextButton", "Next", panel, {0.5f, 0}, {330, 100}, &nextText);
    next->GetComponent<platform::Image>()->color = kMainActionColor;
    platform::Button* back =
        LabelledButton("BackButton", "Back", panel, {0.5f, 0}, {-330, 100}, &backText);
    platform::Button* doubleReward =
        LabelledButton("DoubleRewardButton", "2X REWARD", panel, {0.5f, 0}, {0, 100});
    // Placed 130 above the other three buttons, which share the row below at x = -330, 0 and 330
    // with gaps of 30.
    platform::Button* ranking =
        LabelledButton("RankingButton", "RANKING", panel, {0.5f, 0}, {0, 230});

    // PlayerWonHandler hides PlayerWonWidgit in OnEnable, so that field must be set by then. The
    // returned pointer is kept for the double-reward listener, which wraps it in a Ref and tests
    // it at each press, so a press after the screen is gone does nothing.
    PlayerWonHandler* handler = root->AddComponent<PlayerWonHandler>([=](PlayerWonHandler& h) {
        h.PlayerWonWidgit = panel;
        h.NextButton = next;
        h.NextButtonText = nextText;
        h.BackButton = back;
        h.BackButtonText = backText;
        h.DoubleRewardButton = doubleReward;
        h.RankingButton = ranking;
        h.PopupTitle = title;
        h.PlayerKillsCountText = killsCount;
        h.PlayerKillsRewardText = killsReward;
        h.PlayerHeadshotKillsCountText = headshotCount;
        h.PlayerHeadshotKillsRewardText = headshotReward;
        h.PlayerBonusKillsCountText = bonusCount;
        h.PlayerBonusKillsRewardText = bonusReward;
        h.PlayerFinishTimeText = timeText;
        h.PlayerFinishTimeRewardText = timeReward;
        h.PlayerTotalRewardText = total;
    });
    // The scene's action of the double-reward button.
    doubleReward->AddLayoutListener([screen = platform::Ref<PlayerWonHandler>(handler)] {
        if (PlayerWonHandler* s = screen.Get()) s->ShowVidFor2x();
    });
}

}  // namespace

void BuildMissionHud() {
    BuildTargetHandler();
    BuildLevelTargetHandler();
    BuildPlayerWonHandler();
}

}  // namespace mission
