#pragma once

#include <string>

#include "platform/core/Component.h"

namespace mission {

// A button target that opens a web or store link given as its argument by the scene.
class Cross final : public platform::Component {
public:
    // Hands address to the system's handler for links.
    void CpOpen(std::string address);
};

}  // namespace mission
