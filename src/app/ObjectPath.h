#pragma once

#include <string>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace app {

// Finds an object by a path of names joined by "/": the first name matches the first object of
// that name in the loaded scenes (creation order, inactive ones included), each later name a
// direct child. Nothing when any step is missing.
platform::GameObject* FindByPath(const platform::World& world, const std::string& path);

// Whether the object at path exists and is active in the hierarchy.
bool ActiveAtPath(const platform::World& world, const std::string& path);

}  // namespace app
