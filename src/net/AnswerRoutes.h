#pragma once

#include <initializer_list>
#include <string_view>

#include "core/EventArgs.h"
#include "core/HttpReceiveEventArgs.h"
#include "core/WebData.h"

namespace zephyl {

// How a listener of HTTPEVENT_RECEIVE recognises its exchanges by their address.
enum class AddressMatch {
    EndsWith,  // the address ends with the route's text (a server path)
    Contains,  // the address contains it anywhere (a path followed by an id, say)
};

// One line of a listener's table: exchanges whose address matches go to the handler.
template <class Owner>
struct AnswerRoute {
    std::string_view address;
    void (Owner::*handler)(const WebData& w);
    AddressMatch match = AddressMatch::EndsWith;
};

inline bool AddressMatches(std::string_view url, std::string_view address, AddressMatch match) {
    return match == AddressMatch::EndsWith ? url.ends_with(address)
                                           : url.find(address) != std::string_view::npos;
}

// Hands the exchange of an HTTPEVENT_RECEIVE record to the first route that matches, in the
// table's order; an exchange that no route matches belongs to another listener and is left
// alone. A listener's table reads as one line per endpoint:
//
//     RouteAnswer(*this, args, {
//         {ServerPath::loginDevice, &Main::OnDeviceSignIn},
//         {ServerPath::userUpdate, &Main::OnProfileUpdate},
//     });
//
// A route's text must outlive the call (a path built at run time sits in a local beside it).
template <class Owner>
void RouteAnswer(Owner& owner, const EventArgs* args,
                 std::initializer_list<AnswerRoute<Owner>> routes) {
    const WebData& w = *RecordOf<HttpReceiveEventArgs>(args).webData;
    for (const AnswerRoute<Owner>& route : routes) {
        if (AddressMatches(w.url, route.address, route.match)) {
            (owner.*route.handler)(w);
            return;
        }
    }
}

}  // namespace zephyl
