/*
 * Registers the privacy policy screen; its behaviour comes from SignInConsentScreen.
 */
#include "screens/signin/Privacypanel.h"

#include "screens/ScreenRegistry.h"

namespace zephyl {
ZEPHYL_REGISTER_SCREEN(Privacypanel)
}  // namespace zephyl
