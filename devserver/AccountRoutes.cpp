/*
 * Maps each account path to an AccountService call in one table and registers the table in a
 * single step. The sign-in and SMS-code handlers ignore the caller and pass on only the body,
 * while the profile and membership handlers first turn the caller into a user ID. The handlers
 * hold the service by reference, so it must live as long as they can be called.
 */
#include "AccountRoutes.h"

#include "AccountService.h"
#include "EnvelopedEndpoints.h"

namespace zephyl::devserver {

using json::Json;

void AddAccountRoutes(httplib::Server& server, AccountService& service, Sessions& sessions,
                      const Envelope& envelope) {
    const EnvelopedEndpoint endpoints[] = {
        {"/account/api/v1/acc/login/device", true,
         [&service](const auto&, const Json& body, bool) { return service.LoginByDevice(body); }},
        {"/account/api/v1/acc/login/oneclick", true,
         [&service](const auto&, const Json& body, bool) { return service.LoginOneClick(body); }},
        {"/account/api/v1/acc/login/mobilephone", true,
         [&service](const auto&, const Json& body, bool) { return service.LoginByPhone(body); }},
        {"/account/api/v1/acc/captcha/obtain", true,
         [&service](const auto&, const Json& body, bool) { return service.ObtainSmsCode(body); }},
        {"/account/api/v1/user/update", false,
         [&service](const auto& caller, const Json& body, bool withAes) {
             // The one handler that passes on withAes, because the update is stored together with
             // it.
             return service.UpdateUser(UserOf(caller), body, withAes);
         }},
        {"/applet/api/v1/trade/query/user_agreement", false,
         [&service](const auto& caller, const Json&, bool) {
             return service.MembershipStatus(UserOf(caller));
         }},
    };
    AddEnvelopedEndpoints(server, endpoints, sessions, envelope);
}

}  // namespace zephyl::devserver
