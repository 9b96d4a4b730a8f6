/*
 * Holds one unowned, unlocked pointer for the process; a later Install simply replaces the earlier
 * one.
 */
#include "core/AppServices.h"

#include <stdexcept>

namespace zephyl {

namespace {
AppServices* installed = nullptr;
}

void AppServices::Install(AppServices* services) { installed = services; }

AppServices& AppServices::Current() {
    if (!installed) throw std::logic_error("the app's services are not installed");
    return *installed;
}

}  // namespace zephyl
