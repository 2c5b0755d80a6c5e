#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/WorldValue.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectPlacement.h"

namespace player {

class MinimapIcon;
class MinimapObject;

// The scene's minimap: an icon for every registered MinimapObject, moved every frame to where
// the object lies around the focus (the player), turned with the focus so that what lies
// ahead is drawn above the centre, and hidden while it lies too far out. It owns the icon
// objects under m_iconsRoot: an icon goes (its object destroyed) when its object unregisters.
// An object that became active before the minimap existed is taken on when the minimap does.
class MinimapSystem : public platform::Component {
public:
    static inline platform::WorldInstance<MinimapSystem> m_instance;

    // Registered icons in registration order, and the icon of each registered object.
    std::vector<platform::Ref<MinimapIcon>> m_iconsPool;
    std::vector<std::pair<platform::Ref<MinimapObject>, platform::Ref<MinimapIcon>>>
        m_objs_iconsDict;
    platform::Ref<platform::GameObject> m_mapFocus;
    platform::Ref<platform::RectPlacement> m_iconsRoot;  // its anchor point is the map centre
    platform::Ref<platform::GameObject> m_iconTemplate;  // has a MinimapIcon; copied per icon
    float m_maxIconDistance = 100;
    float m_Scale = 1;

    // The live minimap: the cached one, else the first active one in the loaded scenes (then
    // cached); nullptr when there is none.
    static MinimapSystem* Instance();

    void RegisterMMObject(MinimapObject& obj);
    void UnRegisterMMObject(MinimapObject& obj);
    // The icon of a registered object, or nullptr.
    MinimapIcon* IconOf(const MinimapObject& obj) const;

    void OnEnable() override;
    void Update() override;

protected:
    virtual MinimapIcon* ConstructIcon(MinimapObject& mmobj);
    virtual bool CheckVisibility(const MinimapIcon& icon) const;
    // The position in the focus's own space (its place, turn and scale undone) as map
    // coordinates: (right, forward, 0), height dropped.
    virtual platform::Vector3 ConvertPosition(platform::Vector3 position) const;
};

// The minimap of a mission: "Minimap" (canvas) > "MinimapPanel" (a dark square in the top-left
// corner, masking what lies outside it) > "MinimapIcons" (the icons' parent, at
// the panel's centre), with the icon template "MinimapIconTemplate" (a dot). Made first of a
// mission's objects, so every tracked object finds it; the scene sets its focus.
MinimapSystem* BuildMinimap();

}  // namespace player
