/*
 * Splits the path once, looks the first name up across the world and each later name under the
 * last match, and ends with null at the first miss.
 */
#include "app/ObjectPath.h"

#include <sstream>
#include <vector>

#include "platform/core/World.h"

namespace app {

platform::GameObject* FindByPath(const platform::World& world, const std::string& path) {
    std::vector<std::string> names;
    std::string part;
    // A trailing slash adds no name, so "A/B/" finds what "A/B" does.
    std::istringstream in(path);
    while (std::getline(in, part, '/')) names.push_back(part);
    if (names.empty()) return nullptr;
    platform::GameObject* object = world.FindObject(names[0], true);
    for (std::size_t i = 1; object && i < names.size(); ++i) {
        platform::Transform* child = object->transform().Find(names[i]);
        object = child ? &child->gameObject() : nullptr;
    }
    return object;
}

bool ActiveAtPath(const platform::World& world, const std::string& path) {
    platform::GameObject* object = FindByPath(world, path);
    return object && object->ActiveInHierarchy();
}

}  // namespace app
