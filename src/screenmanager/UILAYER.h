#pragma once

#include <array>
#include <string_view>

namespace zephyl {

// The seven layers of screens, lowest first; each is drawn above every lower one. The names are
// also the names of the layer containers under the UI root. There is no value 0.
enum class UILAYER {
    UI_DEFUALT = 1,
    UI_OPERATE = 2,
    FX_DEFUALT = 3,
    UI_MIDLE = 4,
    UI_TOP = 5,
    NOTICE = 6,
    TIPS = 7,
};

inline constexpr std::array<UILAYER, 7> kAllLayers = {
    UILAYER::UI_DEFUALT, UILAYER::UI_OPERATE, UILAYER::FX_DEFUALT, UILAYER::UI_MIDLE,
    UILAYER::UI_TOP,     UILAYER::NOTICE,     UILAYER::TIPS,
};

std::string_view NameOf(UILAYER layer);

}  // namespace zephyl
