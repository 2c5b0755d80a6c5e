/*
 * Assembles interface objects from small steps that build on each other: At and Stretched reduce
 * to Widget, and LabelledButton combines Panel, Stretched and Label on an object the caller has
 * already placed. Values are set in a function handed to AddComponent.
 */
#include "platform/ui/WidgetFactory.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectPlacement.h"

namespace platform {

GameObject* WidgetFactory::Canvas(std::string name, int sortingOrder) {
    GameObject* root = CreateObject(std::move(name));
    root->AddComponent<platform::Canvas>(
        [sortingOrder](platform::Canvas& c) { c.sortingOrder = sortingOrder; });
    root->AddComponent<RectPlacement>();
    return root;
}

GameObject* WidgetFactory::Widget(std::string name, GameObject* parent, Vector2 anchorMin,
                                  Vector2 anchorMax, Vector2 size, Vector2 position) {
    GameObject* object = CreateObject(std::move(name), parent);
    // The function captures the arguments by reference, so it relies on AddComponent running it
    // before returning.
    object->AddComponent<RectPlacement>([&](RectPlacement& r) {
        r.anchorMin = anchorMin;
        r.anchorMax = anchorMax;
        r.sizeDelta = size;
        r.anchoredPosition = position;
    });
    return object;
}

GameObject* WidgetFactory::At(std::string name, GameObject* parent, Vector2 anchor, Vector2 size,
                              Vector2 position) {
    // Equal anchors span nothing of the parent, so size is the widget's whole size, whereas
    // Stretched gets its extent from the anchors and adds no size.
    return Widget(std::move(name), parent, anchor, anchor, size, position);
}

GameObject* WidgetFactory::Stretched(std::string name, GameObject* parent) {
    return Widget(std::move(name), parent, {0, 0}, {1, 1});
}

Text* WidgetFactory::Label(GameObject* object, std::string text, int fontSize,
                           TextAlignment alignment, Color color) {
    return object->AddComponent<Text>([&](Text& t) {
        t.text = std::move(text);
        t.fontSize = fontSize;
        t.color = color;
        t.alignment = alignment;
    });
}

Image* WidgetFactory::Panel(GameObject* object, Color color) {
    return object->AddComponent<Image>([color](Image& i) { i.color = color; });
}

Image* WidgetFactory::FillBar(GameObject* object, Color color) {
    return object->AddComponent<Image>([color](Image& i) {
        i.color = color;
        // As a filled image the bar catches presses over its filled part alone.
        i.type = Image::Type::Filled;
        i.fillMethod = Image::FillMethod::Horizontal;
        i.SetFillAmount(0);
    });
}

Button* WidgetFactory::LabelledButton(GameObject* object, Color panelColor, std::string labelName,
                                      std::string label, int fontSize, Text** labelText) {
    Panel(object, panelColor);
    Button* button = object->AddComponent<Button>();
    // The text sits on a child, and since texts let the pointer through, a press on it still meets
    // the button's object. With an empty label no child is made and labelText is left untouched,
    // so the caller should initialise its pointer.
    if (!label.empty()) {
        Text* text = Label(Stretched(std::move(labelName), object), std::move(label), fontSize);
        if (labelText) *labelText = text;
    }
    return button;
}

}  // namespace platform
