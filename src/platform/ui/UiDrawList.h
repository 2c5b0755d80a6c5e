#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectPlacement.h"

namespace platform {

class Button;
class Canvas;
class GameObject;
class Image;
class RawImage;
class Slider;
class Text;
class World;

// One placed widget object of an active canvas, with the widgets on it that are drawn or
// that catch the pointer. Pointers are valid for the frame the list was made in.
struct UiItem {
    GameObject* object = nullptr;
    UiRect rect;         // canvas space: canvas units, origin at the lower-left corner
    Vector2 canvasSize;  // the canvas's size in its own units
    int canvasOrder = 0;
    // Where the item shows and catches the pointer, in canvas space: the intersection of the
    // rects of the masks above it (RectMask); only meaningful while clipped is set.
    UiRect clip;
    bool clipped = false;
    const Image* image = nullptr;
    const RawImage* rawImage = nullptr;
    Slider* slider = nullptr;
    const Text* text = nullptr;
    Button* button = nullptr;
    bool touchOnly = false;  // fingers press it, the mouse passes through (TouchOnlyArea)
};

// The widgets of every active canvas in draw order: canvases by sortingOrder (ties in creation
// order), and within a canvas depth first, each object before its children. Inactive objects
// and their children are left out, as are disabled widgets, and items wholly outside their
// masks. A canvas inside another canvas's tree is drawn as part of that tree. out is cleared
// first and keeps its storage.
void CollectUi(const World& world, std::vector<UiItem>& out);

// The item under a point given as fractions of the window (x right, y up, each in [0, 1]):
// the topmost (last drawn) one whose rect (inside its masks) holds the point and that catches
// the pointer there: a button, slider or raw image, or an image where it is drawn (a filled
// image over its filled part); texts let the pointer through, and touch-only areas let all
// but fingers through. Its index, or -1.
int HitTest(const std::vector<UiItem>& items, Vector2 windowFraction, bool finger = false);

// The button that a press on this item presses: the item's own, else the nearest one on an
// ancestor within its canvas; nullptr when there is none.
Button* PressedButton(const UiItem& item);

// The button a press at this window fraction would press (what a hovering pointer lights).
Button* ButtonUnder(const std::vector<UiItem>& items, Vector2 windowFraction, bool finger = false);

// The canvas whose tree the object is drawn in (the outermost canvas above it, itself
// included); nullptr when it is on none.
const Canvas* CanvasOf(const GameObject& object);

// Where a window fraction lies in the item's canvas space.
inline Vector2 ToCanvas(const UiItem& item, Vector2 windowFraction) {
    return {windowFraction.x * item.canvasSize.x, windowFraction.y * item.canvasSize.y};
}

}  // namespace platform
