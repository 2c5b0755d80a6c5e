#include "player/MinimapSystem.h"

#include <cmath>

#include "campaign/CanvasOrder.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/WidgetFactory.h"
#include "player/HudPictures.h"
#include "player/MinimapIcon.h"
#include "player/MinimapObject.h"
#include "player/TouchLayout.h"

namespace player {

MinimapSystem* MinimapSystem::Instance() {
    if (MinimapSystem* cached = m_instance.Get()) return cached;
    MinimapSystem* found = platform::FindComponent<MinimapSystem>();
    m_instance = found;
    return found;
}

void MinimapSystem::OnEnable() {
    // Objects that became active while there was no minimap are taken on now.
    if (!m_instance) m_instance = this;
    if (m_instance.Get() != this) return;
    std::vector<MinimapObject*> active;
    gameObject().world().FindComponents(active);
    for (MinimapObject* obj : active)
        if (!obj->left_ && !IconOf(*obj)) RegisterMMObject(*obj);
}

MinimapIcon* MinimapSystem::IconOf(const MinimapObject& obj) const {
    for (const auto& [object, icon] : m_objs_iconsDict)
        if (object.Get() == &obj) return icon.Get();
    return nullptr;
}

void MinimapSystem::RegisterMMObject(MinimapObject& obj) {
    if (IconOf(obj)) return;  // already shown
    MinimapIcon* icon = ConstructIcon(obj);
    if (!icon) return;
    m_iconsPool.emplace_back(icon);
    m_objs_iconsDict.emplace_back(&obj, icon);
}

MinimapIcon* MinimapSystem::ConstructIcon(MinimapObject& mmobj) {
    platform::GameObject* iconTemplate = m_iconTemplate.Get();
    if (!iconTemplate) {
        platform::Log::Write("Minimap icon template is missing, icon construction aborted");
        return nullptr;
    }
    platform::RectPlacement* root = m_iconsRoot.Get();
    if (!root) {
        platform::Log::Write("Minimap icons root is missing, icon construction aborted");
        return nullptr;
    }
    // Copied inactive, so that the copy's activation (which reads its target) runs only once
    // the target is set; the template's own state is given back afterwards.
    const bool templateActive = iconTemplate->ActiveSelf();
    iconTemplate->SetActive(false);
    platform::GameObject* copy =
        gameObject().world().Instantiate(*iconTemplate, &root->gameObject());
    iconTemplate->SetActive(templateActive);
    MinimapIcon* icon = copy->GetComponent<MinimapIcon>();
    if (!icon) {
        platform::Log::Write("Minimap icon template has no MinimapIcon, icon construction aborted");
        gameObject().world().Destroy(copy);
        return nullptr;
    }
    icon->target = &mmobj;
    copy->SetActive(true);
    return icon;
}

void MinimapSystem::UnRegisterMMObject(MinimapObject& obj) {
    for (auto it = m_objs_iconsDict.begin(); it != m_objs_iconsDict.end(); ++it) {
        if (it->first.Get() != &obj) continue;
        MinimapIcon* icon = it->second.Get();
        m_objs_iconsDict.erase(it);
        if (!icon) break;
        std::erase_if(m_iconsPool,
                      [icon](const platform::Ref<MinimapIcon>& i) { return i.Get() == icon; });
        // The icon goes with its registration: a later registration builds a new one, and
        // icons never pile up under the root.
        icon->gameObject().SetActive(false);
        gameObject().world().Destroy(&icon->gameObject());
        return;
    }
    platform::Log::Write("Trying to unregister icon that is not registered, how did this happen?");
}

void MinimapSystem::Update() {
    const std::size_t count = m_iconsPool.size();
    for (std::size_t i = 0; i < count && i < m_iconsPool.size(); ++i) {
        MinimapIcon* icon = m_iconsPool[i].Get();
        if (!icon) continue;
        // Shown by where it was drawn last frame: showing and hiding lag a frame behind.
        icon->gameObject().SetActive(CheckVisibility(*icon));
        const MinimapObject* target = icon->target.Get();
        platform::RectPlacement* rect = icon->iconRect.Get();
        if (!target || !rect) continue;
        const platform::Vector3 p = ConvertPosition(target->transform().Position());
        rect->anchoredPosition = {p.x * m_Scale, p.y * m_Scale};
    }
}

bool MinimapSystem::CheckVisibility(const MinimapIcon& icon) const {
    const platform::RectPlacement* rect = icon.iconRect.Get();
    return rect && rect->anchoredPosition.Magnitude() < m_maxIconDistance;
}

platform::Vector3 MinimapSystem::ConvertPosition(platform::Vector3 position) const {
    const platform::GameObject* focus = m_mapFocus.Get();
    if (!focus) return {0, 0, 0};
    const platform::Vector3 scale = focus->transform().LossyScale();
    // A focus squashed flat on an axis has no local space to speak of.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return {0, 0, 0};
    const platform::Vector3 q = focus->transform().InverseTransformPoint(position);
    return {q.x, q.z, 0};
}

namespace {
// The panel's size, canvas units; an icon this far from its centre or more is hidden, and a
// metre on the ground is this many units on the map (about 60 m of the mission around the
// player).
constexpr float kPanelSize = 300;
constexpr float kIconReach = 140;
constexpr float kUnitsPerMetre = 2.3f;
constexpr float kIconSize = 24;
}  // namespace

MinimapSystem* BuildMinimap() {
    using Factory = platform::WidgetFactory;
    RegisterHudPictures();
    platform::GameObject* canvas = Factory::Canvas("Minimap", campaign::CanvasOrder::kPlayerHud);
    // Sized by the screen's shorter side like the touch controls, so it reads upright too.
    canvas->GetComponent<platform::Canvas>()->referenceResolution = TouchLayout::kReference;
    // Below the HUD's first row of texts (the kill count), clear of the coin bar.
    platform::GameObject* panel =
        Factory::At("MinimapPanel", canvas, {0, 1}, {kPanelSize, kPanelSize}, {200, -430});
    Factory::Panel(panel, platform::Color(0.04f, 0.06f, 0.05f, 0.55f));
    panel->AddComponent<platform::RectMask>();
    platform::GameObject* icons = Factory::At("MinimapIcons", panel, {0.5f, 0.5f}, {0, 0});

    platform::GameObject* iconTemplate =
        platform::World::Current().CreateTemplate("MinimapIconTemplate");
    iconTemplate->AddComponent<platform::RectPlacement>([](platform::RectPlacement& r) {
        r.sizeDelta = {kIconSize, kIconSize};
    });
    iconTemplate->AddComponent<platform::Image>([](platform::Image& image) {
        image.picture = platform::Pictures::Load("Minimap/Dot");
        image.preserveAspect = true;
    });
    iconTemplate->AddComponent<MinimapIcon>();

    return canvas->AddComponent<MinimapSystem>([&](MinimapSystem& m) {
        m.m_iconsRoot = icons->GetComponent<platform::RectPlacement>();
        m.m_iconTemplate = iconTemplate;
        m.m_maxIconDistance = kIconReach;
        m.m_Scale = kUnitsPerMetre;
    });
}

}  // namespace player
