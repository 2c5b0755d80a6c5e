#pragma once

namespace campaign {

// The draw order (Canvas::sortingOrder) of every canvas the game makes, lowest first, in one
// place: a canvas drawn later lies above the earlier ones and takes the pointer before them.
// The menu screens lie under the coin bar they share. A mission's own canvases lie above the
// bar, which survives from the menus and is shown again by the result screen, so that from the
// second mission on it never covers the HUD or takes its presses. The popup and the loading
// overlay cover everything. A new canvas takes its place here.
struct CanvasOrder {
    static constexpr int kSplash = 0;
    // The menus.
    static constexpr int kHomeScreen = 1;
    static constexpr int kMapScreen = 2;
    static constexpr int kSettingsScreen = 3;
    static constexpr int kTopBar = 10;
    // A mission: the player's marks and the minimap under the on-screen touch controls, those
    // under the mission's texts and buttons (so the look area never takes their presses), those
    // under its target panel, that under its result panel, and the pause popup over all of it.
    static constexpr int kPlayerHud = 11;
    static constexpr int kTouchControls = 12;
    static constexpr int kMissionHud = 13;
    static constexpr int kTargetPanel = 14;
    static constexpr int kResultPanel = 15;
    static constexpr int kPausePopup = 16;
    // The touch layout editor, opened from the settings screen, covers it and the coin bar.
    static constexpr int kTouchLayoutEditor = 17;
    // Over every scene.
    static constexpr int kPopup = 20;
    static constexpr int kLoadingOverlay = 30;
};

}  // namespace campaign
