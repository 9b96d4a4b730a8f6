#include "FuzzApp.h"

#include "screenmanager/UIManager.h"

namespace zephyl::fuzzing {

FuzzApp::FuzzApp() {
    StartOnScreen();
    // Main (the sign-in road) listens from the start; the shop and the keyboard trial listen
    // while they are open, and the home page opens its own on the way.
    for (const auto& [screen, layer] :
         {std::pair{"Mainpanel", UILAYER::UI_DEFUALT}, std::pair{"Vippanel", UILAYER::UI_MIDLE},
          std::pair{"TestKeyboardpanel", UILAYER::UI_TOP}})
        UIManager::instance->ShowUI(screen, layer);
    Step(3);
}

}  // namespace zephyl::fuzzing
