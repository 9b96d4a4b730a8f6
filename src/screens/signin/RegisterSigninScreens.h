#pragma once

namespace zephyl {

namespace engine {
class ComponentRegistry;
}

// The consent, one-key login and phone login screens, for their stored views.
void RegisterSigninScreens(engine::ComponentRegistry& registry);

}  // namespace zephyl
