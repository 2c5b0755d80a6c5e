#pragma once

namespace menus {

class HomeWidget;
class MapWidget;

// Builders of the menu scene's screens, called by the scene builder. Each creates its screen
// in the current world with every widget and template it needs. Objects that a component
// keeps in a field are named after the field; a screen's root object is named after its class
// and starts hidden (the screen's own start-up decides whether it is shown); the component
// sits on the screen's canvas, an object that is active when the scene loads.

// "HomeScreen" (canvas, HomeWidget) > "HomeWidget" (root) > the home screen's widgets, each a
// direct child of the root except the exit popup's two buttons ("ExitPopup/ExitYesButton").
// The ranking and profile entries ("RankingButton", "PlayerProfileButton") are bound by the
// layout to RankingButtonClicked and PlayerProfileClicked.
HomeWidget* BuildHomeScreen();

// "MapScreen" (canvas, MapWidget) > "MapWidget" (root) > "backButton" and the scrolling
// "mapScrollView" > "mapScrollContent", which receives one cell per episode ("EpisodeCell1",
// ...) before the map's first frame, with its level buttons under "levelsPanel/LevelsScrollContent"
// ("LevelButton1-1", ...). Registers the pictures of episodeCount episodes first (see
// RegisterEpisodePictures).
MapWidget* BuildMapScreen(int episodeCount);

// Registers a picture for each episode Id from 0 to episodeCount - 1 under "Episodes/{Id}",
// the path the map's cells load; a picture already registered under a path is kept.
void RegisterEpisodePictures(int episodeCount);

}  // namespace menus
