#pragma once

namespace player {

// The pictures of the HUD, drawn by assets/make_ui_art.sh: "UI/Disc" (the touch buttons),
// "UI/Ring" (the stick's base), "UI/AutoFireOn" and "UI/AutoFireOff", "Minimap/Dot" and
// "Minimap/Player", and "UI/Vignette" (the red flash, clear in the middle). Registers each that
// is not registered yet.
void RegisterHudPictures();

}  // namespace player
