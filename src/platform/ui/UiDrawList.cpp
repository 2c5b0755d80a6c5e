/*
 * Flattens the canvas trees into one back-to-front list of items and answers pointer questions
 * from that same list, so that what is drawn on top is also what a press meets first. CollectUi
 * picks the outermost canvases, sorts them and walks each tree, handing the visible mask area down
 * to the children. HitTest reads the finished list from its end, and PressedButton climbs from the
 * item found to the button that reacts. The items hold raw pointers into the world, so the list
 * has to be collected again once objects may have gone.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>
#include <iterator>

#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchOnlyArea.h"

namespace platform {
namespace {

// A disabled component counts as missing here, so the code that reads a UiItem needs no Enabled
// check of its own.
template <class T>
T* EnabledComponent(const GameObject& object) {
    T* component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

// The search starts at the parent, so a canvas does not count as its own ancestor. A disabled
// canvas above still counts.
bool HasCanvasAncestor(const GameObject& object) {
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent())
        if (t->gameObject().GetComponent<Canvas>()) return true;
    return false;
}

// The overlap of two rects; empty (zero width or height) when they do not meet.
UiRect Intersection(const UiRect& a, const UiRect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float xMax = std::min(a.XMax(), b.XMax()), yMax = std::min(a.YMax(), b.YMax());
    return {x, y, std::max(0.0f, xMax - x), std::max(0.0f, yMax - y)};
}

// The comparisons are strict: rects that merely share an edge do not overlap, so an item that ends
// exactly where its mask begins is left out.
bool Overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// The items of one tree; clip (when clipped) is what the masks above object leave visible.
void CollectTree(GameObject& object, const Canvas& canvas, Vector2 canvasSize, const UiRect& clip,
                 bool clipped, std::vector<UiItem>& out) {
    if (!object.ActiveInHierarchy()) return;
    UiRect childClip = clip;
    bool childClipped = clipped;
    // An object without a placement adds no item and no mask, but the walk still goes through it
    // and its children inherit the clip unchanged.
    if (const RectPlacement* placement = object.GetComponent<RectPlacement>()) {
        const UiRect rect = placement->CanvasRect();
        if (!clipped || Overlaps(rect, clip)) {
            UiItem item;
            item.object = &object;
            item.rect = rect;
            item.canvasSize = canvasSize;
            item.canvasOrder = canvas.sortingOrder;
            item.clip = clip;
            item.clipped = clipped;
            item.image = EnabledComponent<Image>(object);
            item.rawImage = EnabledComponent<RawImage>(object);
            item.slider = EnabledComponent<Slider>(object);
            item.text = EnabledComponent<Text>(object);
            item.button = EnabledComponent<Button>(object);
            item.touchOnly = EnabledComponent<TouchOnlyArea>(object) != nullptr;
            out.push_back(item);
        }
        // A mask cuts its children, not its own object, whose item above kept the outer clip.
        // Nested masks narrow step by step: x from 0 to 100 and then 60 to 150 leaves 60 to 100.
        // This runs even when the object's own item was left out, since its children are still
        // visited.
        if (EnabledComponent<RectMask>(object)) {
            childClip = clipped ? Intersection(clip, rect) : rect;
            childClipped = true;
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.ChildCount(); ++i)
        CollectTree(t.Child(i).gameObject(), canvas, canvasSize, childClip, childClipped, out);
}

}  // namespace

void CollectUi(const World& world, std::vector<UiItem>& out) {
    out.clear();
    // Reused between frames so that a frame's list allocates nothing once warm.
    thread_local std::vector<Canvas*> canvases;
    canvases.clear();
    world.FindComponents<Canvas>(canvases);
    // A nested canvas is reached by the walk of the outer one; kept here, its items would be
    // listed twice.
    std::erase_if(canvases, [](Canvas* c) { return HasCanvasAncestor(c->gameObject()); });
    // FindComponents gives creation order; an insertion sort keeps it among equal orders and,
    // unlike std::stable_sort, needs no buffer (there are only a few canvases).
    auto byOrder = [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    };
    // Each pass rotates one canvas into the sorted part before it. upper_bound puts it behind
    // equal orders: with orders 0, 5, 0 the last canvas lands between the first 0 and the 5.
    for (auto it = canvases.begin(); it != canvases.end(); ++it)
        std::rotate(std::upper_bound(canvases.begin(), it, *it, byOrder), it, std::next(it));
    for (Canvas* canvas : canvases)
        CollectTree(canvas->gameObject(), *canvas, canvas->Size(), {}, false, out);
}

namespace {

// Whether the image is drawn at this point of canvas space: a filled image only over its
// filled part (an empty progress bar lets presses through to what lies beneath).
bool ImageCovers(const Image& image, const UiRect& rect, Vector2 point) {
    // The filled part grows from the left or the lower edge: a rect at x 100, 200 wide and filled
    // to 0.25, covers up to x 150. Other fill methods are not measured by shape and catch the
    // point over the whole rect as soon as anything is filled.
    if (image.type != Image::Type::Filled) return true;
    const float fill = image.FillAmount();
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            return point.x <= rect.x + rect.width * fill;
        case Image::FillMethod::Vertical:
            return point.y <= rect.y + rect.height * fill;
        default:
            return fill > 0;
    }
}

}  // namespace

int HitTest(const std::vector<UiItem>& items, Vector2 windowFraction, bool finger) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        const UiItem& item = items[static_cast<std::size_t>(i)];
        if (item.touchOnly && !finger) continue;
        // The fraction is converted per item, because canvases in one list can differ in size.
        const Vector2 point = ToCanvas(item, windowFraction);
        if (!item.rect.Contains(point)) continue;
        if (item.clipped && !item.clip.Contains(point)) continue;
        if (item.button || item.slider || item.rawImage) return i;
        if (item.image && ImageCovers(*item.image, item.rect, point)) return i;
    }
    return -1;
}

Button* PressedButton(const UiItem& item) {
    if (item.button) return item.button;
    for (const Transform* t = item.object->transform().Parent(); t; t = t->Parent()) {
        const GameObject& ancestor = t->gameObject();
        // The button is looked for before the canvas check, so one on the canvas object itself is
        // still found.
        if (Button* button = EnabledComponent<Button>(ancestor)) return button;
        if (ancestor.GetComponent<Canvas>()) break;
    }
    return nullptr;
}

Button* ButtonUnder(const std::vector<UiItem>& items, Vector2 windowFraction, bool finger) {
    const int hit = HitTest(items, windowFraction, finger);
    return hit >= 0 ? PressedButton(items[static_cast<std::size_t>(hit)]) : nullptr;
}

const Canvas* CanvasOf(const GameObject& object) {
    const Canvas* found = nullptr;
    // The climb goes on to the root and overwrites found on the way, which leaves the outermost
    // canvas.
    for (const Transform* t = &object.transform(); t; t = t->Parent())
        if (const Canvas* canvas = t->gameObject().GetComponent<Canvas>()) found = canvas;
    return found;
}

}  // namespace platform
