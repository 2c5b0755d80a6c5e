#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/RectPlacement.h"

namespace menus {

// Places the index-th copy of a template in a list container: a column from the container's
// top (the map's episode cells) or a row from its left edge (a cell's level buttons), each
// item as large as its template made it, with a gap between items. Items without a placement
// are left where they are.
enum class ListDirection { Column, Row };

inline void PlaceInList(platform::GameObject& item, int index, ListDirection direction,
                        float gap = 20) {
    auto* placement = item.GetComponent<platform::RectPlacement>();
    if (!placement) return;
    const float i = static_cast<float>(index);
    if (direction == ListDirection::Column) {
        placement->anchorMin = placement->anchorMax = {0.5f, 1};
        placement->pivot = {0.5f, 1};
        placement->anchoredPosition = {0, -i * (placement->sizeDelta.y + gap)};
    } else {
        placement->anchorMin = placement->anchorMax = {0, 0.5f};
        placement->pivot = {0, 0.5f};
        placement->anchoredPosition = {gap + i * (placement->sizeDelta.x + gap), 0};
    }
}

// Destroys every item of a list container (at the end of the frame, as every destruction),
// before the list is built again.
inline void ClearList(platform::GameObject& container) {
    platform::Transform& parent = container.transform();
    for (int i = 0; i < parent.ChildCount(); ++i)
        container.world().Destroy(&parent.Child(i).gameObject());
}

}  // namespace menus
