// The world's scene list and scene changes: loading by index or name, at once or
// asynchronously, and the switch at the end of a frame.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

// Scene indices are positions in this list; replacing it does not adjust the active or pending
// index.
void World::SetSceneList(std::vector<SceneEntry> scenes) {
    scenes_ = std::move(scenes);
}

// The first exact match wins when names repeat; -1 means no match.
int World::SceneIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return -1;
}

const std::string& World::SceneName(int index) const {
    // The result is a reference, so an index outside the list needs a string that outlives the
    // call.
    static const std::string none;
    if (index < 0 || index >= SceneCount()) return none;
    return scenes_[static_cast<std::size_t>(index)].name;
}

const std::string& World::ActiveSceneName() const {
    return SceneName(activeScene_);
}

void World::LoadScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Write("Scene with build index " + std::to_string(index) +
                   " is not in the build's scene list");
        return;
    }
    // Only the index is noted; SwitchPendingScene switches later, so the caller's scene is not
    // torn down during this call. A second request before then overwrites the first.
    pendingScene_ = index;
    // Marked before it is dropped, since the requester may still hold the handle.
    if (asyncLoad_) asyncLoad_->cancelled_ = true;
    asyncLoad_.reset();
}

void World::LoadScene(std::string_view name) {
    int index = SceneIndexOf(name);
    if (index < 0) {
        Log::Write("Scene '" + std::string(name) + "' is not in the build's scene list");
        return;
    }
    LoadScene(index);
}

// A bad index yields a handle already cancelled, not null, and leaves a load in progress alone.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(int index) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneIndex_ = index;
    if (index < 0 || index >= SceneCount()) {
        Log::Write("Scene with build index " + std::to_string(index) +
                   " is not in the build's scene list");
        load->cancelled_ = true;
        return load;
    }
    if (asyncLoad_) asyncLoad_->cancelled_ = true;
    asyncLoad_ = load;
    return load;
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name) {
    int index = SceneIndexOf(name);
    if (index < 0) {
        Log::Write("Scene '" + std::string(name) + "' is not in the build's scene list");
        auto load = std::make_shared<SceneLoad>();
        load->cancelled_ = true;
        return load;
    }
    return LoadSceneAsync(index);
}

// Switches before returning, unlike LoadScene.
void World::OpenScene(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Write("Scene with build index " + std::to_string(index) +
                   " is not in the build's scene list");
        return;
    }
    SwitchScene(index);
}

// The index must already be checked: it is used on scenes_ without a test.
void World::SwitchScene(int index) {
    // Unload: everything not marked to survive is deactivated and destroyed, including objects
    // that the unloading scene's own OnDisable or OnDestroy create (a few passes at most).
    std::vector<GameObject*> roots;
    auto collectRoots = [this, &roots] {
        roots.clear();
        for (const auto& object : objects_)
            if (!object->destroyed_ && !object->transform_.parent_ &&
                object->sceneId_ != GameObject::kPersistentScene)
                roots.push_back(object.get());
        return !roots.empty();
    };
    for (int pass = 0; pass < 8 && collectRoots(); ++pass)
        for (GameObject* root : roots) DestroyNow(*root);
    // Collected again because after the eighth pass roots still lists objects already destroyed.
    if (collectRoots())
        Log::Write("Scene unload: objects kept making objects while being destroyed; " +
                   std::to_string(roots.size()) + " stay");
    EraseDestroyedObjects();

    ++activeSceneId_;
    // The persistent id is skipped, or the new scene's objects would survive its unload.
    if (activeSceneId_ == GameObject::kPersistentScene) ++activeSceneId_;
    activeScene_ = index;
    sinceSceneLoad_ = 0;

    ++buildDepth_;
    // Entries before first belong to an outer build: with 2 listed and 3 added, made takes the
    // last 3 and building_ shrinks back to 2.
    std::size_t first = building_.size();
    scenes_[static_cast<std::size_t>(index)].build();
    std::vector<GameObject*> made(building_.begin() + static_cast<std::ptrdiff_t>(first),
                                  building_.end());
    building_.resize(first);
    // Lowered before MakeLive, so that copies instantiated by lifecycle calls are not left waiting
    // in building_.
    --buildDepth_;
    MakeLive(made);
}

void World::SwitchPendingScene() {
    if (asyncLoad_ && !asyncLoad_->cancelled_) {
        SceneLoad& load = *asyncLoad_;
        // From 0, progress goes to 0.45 and then 0.9, where it waits for allowSceneActivation.
        load.progress_ = std::min(0.9f, load.progress_ + 0.45f);
        if (load.progress_ >= 0.9f && load.allowSceneActivation && pendingScene_ < 0) {
            // The slot is emptied before the switch so that a load requested during it is kept;
            // keep holds this one alive until it is marked done.
            std::shared_ptr<SceneLoad> keep = asyncLoad_;
            asyncLoad_.reset();
            SwitchScene(keep->sceneIndex_);
            keep->progress_ = 1;
            keep->done_ = true;
        }
    }
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared first, so a LoadScene made during the switch waits for the next call.
        pendingScene_ = -1;
        SwitchScene(index);
    }
}

}  // namespace platform
