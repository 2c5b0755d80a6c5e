/*
 * Start resets the last-shown value to a sentinel, so the first Update1 afterwards writes the
 * label even for a health of 0; later calls write only when healthGui differs from the value last
 * handled.
 */
#include "mission/HealthText.h"

#include "platform/core/Format.h"
#include "platform/core/GameObject.h"

namespace mission {

void HealthText::Start() {
    guiTextComponent = GetComponent<platform::Text>();
    if (platform::Text* text = guiTextComponent.Get()) text->color = textColor;
    oldHealthGui = kNothingShown;
}

void HealthText::Update1() {
    if (healthGui == oldHealthGui) return;
    if (platform::Text* text = guiTextComponent.Get()) {
        if (healthGui < 0 && !showNegativeHP)
            text->SetText("Health : 0");
        else
            text->SetText("Health : " + platform::Format::General(healthGui));
    }
    oldHealthGui = healthGui;
}

}  // namespace mission
