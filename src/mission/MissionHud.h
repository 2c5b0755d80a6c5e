#pragma once

namespace mission {

// Builds the mission's HUD and panels in the current world, for the mission scene builders.
// Objects a component keeps in a field are named after the field; each screen's root object
// is named after its class:
//
//   "TargetHandler"        TargetHandler; children "EnemyKillsText", "PlayerKillsText",
//                          "TimmerText"
//   "LevelTargetHandler"   LevelTargetHandler; child "PlayerTargetWidgit" (the target panel,
//                          shown) with "TargetText" and "playButton" (label "playButtonText")
//   "PlayerWonHandler"     PlayerWonHandler; child "PlayerWonWidgit" (the result panel, hidden
//                          once the screen is active) with "PopupTitle", the statistics texts
//                          (PlayerKillsCountText ... PlayerTotalRewardText), and the buttons
//                          "NextButton", "BackButton", "DoubleRewardButton", "RankingButton",
//                          each with its label "<button>Text"
//
// The double-reward button asks for the video (ShowVidFor2x); the ranking button has no action
// yet. Needs the campaign manager with a selected level (the tracker reads its target and
// time limit when it becomes active), and a loading overlay in the scene for the scene change.
void BuildMissionHud();

}  // namespace mission
