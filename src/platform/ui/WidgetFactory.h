#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace platform {

class Button;
class Image;

// Building blocks for code that lays out screens: a canvas root, placed widgets and the usual
// looks (label, panel, fill bar, labelled button). Each creates in the current world.
class WidgetFactory {
public:
    // A root object with a Canvas of the given draw order and a RectPlacement covering it.
    static GameObject* Canvas(std::string name, int sortingOrder);
    // A widget under parent, placed by anchors (fractions of the parent), a size and an offset.
    static GameObject* Widget(std::string name, GameObject* parent, Vector2 anchorMin,
                              Vector2 anchorMax, Vector2 size = {0, 0}, Vector2 position = {0, 0});
    // A widget anchored at one point of its parent.
    static GameObject* At(std::string name, GameObject* parent, Vector2 anchor, Vector2 size,
                          Vector2 position = {0, 0});
    // A widget covering its parent.
    static GameObject* Stretched(std::string name, GameObject* parent);

    static Text* Label(GameObject* object, std::string text, int fontSize,
                       TextAlignment alignment = TextAlignment::MiddleCenter,
                       Color color = Color::White());
    static Image* Panel(GameObject* object, Color color);
    // A horizontally filled image, empty to begin with.
    static Image* FillBar(GameObject* object, Color color);
    // A button on object with a panel of panelColor and, for a non-empty label, a stretched
    // child named labelName holding the text (returned through labelText when asked).
    static Button* LabelledButton(GameObject* object, Color panelColor, std::string labelName,
                                  std::string label, int fontSize, Text** labelText = nullptr);
};

}  // namespace platform
