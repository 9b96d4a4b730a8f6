/*
 * Adds the five sign-in screen types to the given registry in one call; a further screen of this
 * group needs its own Register line here.
 */
#include "screens/signin/RegisterSigninScreens.h"

#include "platform/engine/ComponentRegistry.h"
#include "screens/signin/OneKeyLoginpanel.h"
#include "screens/signin/PhoneLoginpanel.h"
#include "screens/signin/Privacypanel.h"
#include "screens/signin/RenewalAgreementpanel.h"
#include "screens/signin/ServiceAgreementpanel.h"

namespace zephyl {

void RegisterSigninScreens(engine::ComponentRegistry& registry) {
    registry.Register<Privacypanel>();
    registry.Register<ServiceAgreementpanel>();
    registry.Register<RenewalAgreementpanel>();
    registry.Register<OneKeyLoginpanel>();
    registry.Register<PhoneLoginpanel>();
}

}  // namespace zephyl
