/*
 * Registers the service agreement screen; its behaviour comes from SignInConsentScreen.
 */
#include "screens/signin/ServiceAgreementpanel.h"

#include "screens/ScreenRegistry.h"

namespace zephyl {
ZEPHYL_REGISTER_SCREEN(ServiceAgreementpanel)
}  // namespace zephyl
