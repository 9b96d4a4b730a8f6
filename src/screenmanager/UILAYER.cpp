/*
 * Gives each layer its enumerator's spelling, by which UIManager finds the layer's container, so
 * the two must match.
 */
#include "screenmanager/UILAYER.h"

namespace zephyl {

std::string_view NameOf(UILAYER layer) {
    switch (layer) {
        case UILAYER::UI_DEFUALT:
            return "UI_DEFUALT";
        case UILAYER::UI_OPERATE:
            return "UI_OPERATE";
        case UILAYER::FX_DEFUALT:
            return "FX_DEFUALT";
        case UILAYER::UI_MIDLE:
            return "UI_MIDLE";
        case UILAYER::UI_TOP:
            return "UI_TOP";
        case UILAYER::NOTICE:
            return "NOTICE";
        case UILAYER::TIPS:
            return "TIPS";
    }
    // Reached only by values outside the enumerators, such as 0.
    return "";
}

}  // namespace zephyl
