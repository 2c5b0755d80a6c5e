#pragma once

namespace content {

// Scene pieces of the campaign and its shared widgets, called by the scene builders. Each
// creates its objects in the current world. Objects that a component keeps in a field are
// named after the field; a screen's root object is named after its class.

// The menu scene's campaign objects: "GameManager" (the built-in campaign, type empty),
// "TopBarWidget", "InfoPanelWidget" (popup hidden) and "LoadingWidget" (overlay hidden).
void BuildMenuSceneCampaignObjects();

// The start-up scene's hand-over: "Splash".
void BuildStartupSceneObjects();

// What every mission scene is built on (its map then sizes the ground and adds the rest):
// "Ground", a "LoadingWidget" overlay and "BackToMenuButton", which leaves for the menus under
// the overlay.
void BuildMissionSceneBasics();

}  // namespace content
