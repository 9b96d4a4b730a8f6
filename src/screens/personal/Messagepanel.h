#pragma once

#include <string_view>

#include "screenmanager/ScreenNames.h"
#include "screens/personal/PersonalSubScreen.h"

namespace zephyl {

// The messages screen: the notices of the app, static text of its stored view; the close button
// is all it does.
class Messagepanel final : public PersonalSubScreen {
public:
    static constexpr std::string_view kTypeName = ScreenName::Messagepanel;

    Messagepanel() : PersonalSubScreen(kTypeName) {}
};

}  // namespace zephyl
