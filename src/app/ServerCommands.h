#pragma once

#include "app/AppCommand.h"

namespace zephyl::app {

// The flow and the development server, beside the app: SMS codes typed, the profile updates and
// chat completions the server logged, what it answers next, and the payment it is told to make
// (type-sms-code, expect-server-update, reply-next-chat, confirm-payment, ...). Reports never show
// a code: it is a credential for as long as it is valid. Nor do they show a profile value, a chat
// message (those are the user's) or a hand-off.
AppCommandSection ServerCommandSection();

}  // namespace zephyl::app
