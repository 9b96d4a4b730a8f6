#include "screens/ScreenRegistry.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"

namespace zephyl {

namespace {

// A function's static, so that it exists before the first registration of any source file.
std::vector<screens::Registration>& Registrations() {
    static std::vector<screens::Registration> registrations;
    return registrations;
}

}  // namespace

bool screens::AddRegistration(Registration registration) {
    Registrations().push_back(registration);
    return true;
}

void RegisterScreens(engine::ComponentRegistry& registry) {
    for (screens::Registration registration : Registrations()) registration(registry);
}

}  // namespace zephyl
