#pragma once

#include "platform/engine/ComponentRegistry.h"

namespace zephyl {

// Every screen of src/screens registers its component type beside its definition, in its own
// source file:
//
//     ZEPHYL_REGISTER_SCREEN(PhoneLoginpanel)
//
// and RegisterScreens hands all of them to a registry for the stored views. The app and every
// test fixture over the app's views call it, so a new screen or family needs no edit elsewhere.
// The families are linked whole (see src/screens/CMakeLists.txt), so no registration is dropped
// by the linker.
void RegisterScreens(engine::ComponentRegistry& registry);

namespace screens {

using Registration = void (*)(engine::ComponentRegistry& registry);

// Keeps `registration` for RegisterScreens; called before main by ZEPHYL_REGISTER_SCREEN.
bool AddRegistration(Registration registration);

}  // namespace screens
}  // namespace zephyl

#define ZEPHYL_REGISTER_SCREEN(Type)                                                       \
    namespace {                                                                            \
    [[maybe_unused]] const bool kRegistered##Type = ::zephyl::screens::AddRegistration(    \
        [](::zephyl::engine::ComponentRegistry& registry) { registry.Register<Type>(); }); \
    }
