#pragma once

#include <string_view>

#include "screenmanager/ScreenNames.h"
#include "screens/personal/PersonalSubScreen.h"

namespace zephyl {

// The customer service screen: how to reach us, static text of its stored view; the close button
// is all it does.
class Custumpanel final : public PersonalSubScreen {
public:
    static constexpr std::string_view kTypeName = ScreenName::Custumpanel;

    Custumpanel() : PersonalSubScreen(kTypeName) {}
};

}  // namespace zephyl
