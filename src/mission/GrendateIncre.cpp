/*
 * The override has an empty body, so a frame passes without effect.
 */
#include "mission/GrendateIncre.h"

namespace mission {

void GrendateIncre::Update() {}

}  // namespace mission
