#include "player/PlayerView.h"

#include "platform/core/World.h"
#include "player/CameraControl.h"

namespace player {

void PlayerView::Show(std::vector<platform::Ref<platform::MeshRenderer>>& shapes, bool show) {
    for (const platform::Ref<platform::MeshRenderer>& shape : shapes)
        if (platform::MeshRenderer* renderer = shape.Get()) renderer->SetEnabled(show);
}

void PlayerView::Start() {
    std::vector<platform::MeshRenderer*> found;
    if (platform::GameObject* holder = gunHolder.Get())
        holder->GetComponentsInChildren(found, true);
    for (platform::MeshRenderer* shape : found) gunShapes_.emplace_back(shape);
    found.clear();
    if (platform::GameObject* shape = body.Get()) shape->GetComponentsInChildren(found, true);
    for (platform::MeshRenderer* shape : found) bodyShapes_.emplace_back(shape);
    Show(gunShapes_, true);
    Show(bodyShapes_, false);
    fired_.clear();
    flashUntil_.assign(guns.size(), -1e9);
    for (std::size_t i = 0; i < guns.size(); ++i) {
        if (platform::Weapon* gun = guns[i].Get())
            fired_.push_back(gun->Fired.Subscribe([this, i](const platform::ShotResult&) {
                flashUntil_[i] = platform::World::Current().GameTime() + flashSeconds;
            }));
        if (i < flashes.size())
            if (platform::GameObject* flash = flashes[i].Get()) flash->SetActive(false);
    }
}

void PlayerView::LateUpdate() {
    const CameraControl* camera = GetComponent<CameraControl>();
    const bool thirdPerson = camera && camera->thirdPersonActive;
    if (thirdPerson != thirdPersonShown_) {
        thirdPersonShown_ = thirdPerson;
        Show(gunShapes_, !thirdPerson);
        Show(bodyShapes_, thirdPerson);
    }
    const double now = platform::World::Current().GameTime();
    for (std::size_t i = 0; i < flashes.size() && i < flashUntil_.size(); ++i)
        if (platform::GameObject* flash = flashes[i].Get()) {
            const bool show = now < flashUntil_[i];
            if (flash->ActiveSelf() != show) flash->SetActive(show);
        }
}

}  // namespace player
