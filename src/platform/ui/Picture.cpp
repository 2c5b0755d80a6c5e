/*
 * Keeps pictures by path, together with the folder of their files, in one service object of the
 * current world, which the static calls reach through two small accessors. Registering fills the
 * table and loading only looks it up; neither touches the disk. File names are built from the
 * folder alone, so a path need not be registered to get one.
 */
#include "platform/ui/Picture.h"

#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {

struct PictureState {
    // The transparent comparator lets Load and Contains search with a string_view without building
    // a string first.
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> registry;
    std::string folder;
};

std::map<std::string, std::shared_ptr<const Picture>, std::less<>>& Registry() {
    return World::Current().Service<PictureState>().registry;
}

std::string& ResourceFolder() {
    return World::Current().Service<PictureState>().folder;
}

}  // namespace

std::shared_ptr<const Picture> Pictures::Register(std::string path, int width, int height) {
    // The picture takes its copy of path here, before the next statement moves path into the key;
    // in the other order the picture would get a moved-from string.
    auto picture = std::make_shared<const Picture>(Picture{path, width, height});
    Registry().insert_or_assign(std::move(path), picture);
    return picture;
}

std::shared_ptr<const Picture> Pictures::RegisterRenderTarget(std::string path, int width,
                                                              int height) {
    auto picture = std::make_shared<const Picture>(
        Picture{path, width < 1 ? 1 : width, height < 1 ? 1 : height, true});
    Registry().insert_or_assign(std::move(path), picture);
    return picture;
}

std::shared_ptr<const Picture> Pictures::Load(std::string_view path) {
    auto& registry = Registry();
    if (auto it = registry.find(path); it != registry.end()) return it->second;
    Log::Write("Picture '" + std::string(path) + "' is not registered");
    return nullptr;
}

bool Pictures::Contains(std::string_view path) {
    return Registry().contains(path);
}

void Pictures::SetResourceFolder(std::string folder) {
    ResourceFolder() = std::move(folder);
}

std::string Pictures::FileFor(std::string_view path) {
    const std::string& folder = ResourceFolder();
    if (folder.empty() || path.empty()) return {};
    return folder + "/" + std::string(path) + ".png";
}

// The resource folder stays set, and pictures already handed out live on through their shared
// pointers.
void Pictures::Clear() {
    Registry().clear();
}

}  // namespace platform
