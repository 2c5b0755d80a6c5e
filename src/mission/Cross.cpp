/*
 * Passes the address it is given on to the platform unchanged.
 */
#include "mission/Cross.h"

#include "platform/services/OutwardLinks.h"

namespace mission {

void Cross::CpOpen(std::string address) {
    platform::OutwardLinks::OpenUrl(std::move(address));
}

}  // namespace mission
