#pragma once

#include "platform/flow/Outcome.h"

namespace zephyl::flow {
struct FlowCommand;
class FlowDriver;
}  // namespace zephyl::flow

namespace zephyl::app {

class AppRuntime;

// The flow and the development server, beside the app:
//   type-sms-code PATH PHONE        once the app's requests have been answered, types the last
//                                   SMS code the server made for PHONE (its development endpoint
//                                   GET /dev/sms-code, at the address and with the CA of the
//                                   app's settings) into the input field at PATH
//   type-wrong-sms-code PATH PHONE  the same with every digit changed, so it is wrong for certain
//   expect-no-request PATH          the app has sent no request to the server path PATH
//   expect-server-update DEVICE POINTER VALUE
//                                   once the app's requests have been answered, the last profile
//                                   update the server received from the user of DEVICE (its
//                                   development endpoint GET /dev/profile-updates) holds at the
//                                   JSON pointer POINTER the JSON value VALUE; in a string, "*"
//                                   stands for any run of characters
//   expect-server-updates DEVICE POINTER MIN MAX
//                                   the same log holds from MIN to MAX updates with something at
//                                   POINTER (how often the app sent a value, not what it was)
//   expect-server-chat DEVICE POINTER VALUE
//   expect-server-chats DEVICE MIN MAX
//                                   the same two over the chat completions the server received
//                                   from the user of DEVICE (GET /dev/chat-completions), the
//                                   second counting them all
//   refuse-next-chat DEVICE         the server answers the next chat completion of the user of
//                                   DEVICE with a failure (POST /dev/chat-refusals)
//   name-user DEVICE NICKNAME       the server gives the user of DEVICE the nickname
//                                   (POST /dev/nickname); the app sees it at its next sign-in
//   expect-account-id PATH DEVICE [PREFIX]
//                                   the text at PATH is PREFIX followed by the account id the
//                                   server gave the user of DEVICE (GET /dev/account-id), which
//                                   a flow cannot know beforehand: users are numbered as they come
//   confirm-payment                 the simulated payment app confirms the last payment the host
//                                   was handed: once the app's requests have been answered, the
//                                   development server is told to pay it (POST /dev/pay)
// Reports never show a code: it is a credential for as long as it is valid. Nor do they show a
// profile value, a chat message (those are the user's) or a hand-off.
flow::Outcome TypeSmsCode(AppRuntime& runtime, flow::FlowDriver& driver,
                          const flow::FlowCommand& command);
flow::Outcome TypeWrongSmsCode(AppRuntime& runtime, flow::FlowDriver& driver,
                               const flow::FlowCommand& command);
flow::Outcome ExpectNoRequest(const AppRuntime& runtime, const flow::FlowCommand& command);
flow::Outcome ExpectServerUpdate(AppRuntime& runtime, const flow::FlowCommand& command);
flow::Outcome ExpectServerUpdateCount(AppRuntime& runtime, const flow::FlowCommand& command);
flow::Outcome ExpectServerChat(AppRuntime& runtime, const flow::FlowCommand& command);
flow::Outcome ExpectServerChatCount(AppRuntime& runtime, const flow::FlowCommand& command);
flow::Outcome RefuseNextChat(AppRuntime& runtime, const flow::FlowCommand& command);
// reply-next-chat DEVICE TEXT [TIMES]: the user's next chat completion is answered with one reply,
// TEXT repeated TIMES (1) times (POST /dev/chat-replies).
flow::Outcome ReplyNextChat(AppRuntime& runtime, const flow::FlowCommand& command);
// retitle DEVICE TEXT [TIMES]: every plan and article the user is sent from now on is titled
// TEXT repeated TIMES (1) times (POST /dev/titles).
flow::Outcome Retitle(AppRuntime& runtime, const flow::FlowCommand& command);
// show-corpus DEVICE: the user's list of category 1 holds the development server's article corpus
// from now on (POST /dev/corpus).
flow::Outcome ShowCorpus(AppRuntime& runtime, const flow::FlowCommand& command);
// lengthen-lists DEVICE COUNT: the user's article lists are COUNT long from now on.
flow::Outcome LengthenLists(AppRuntime& runtime, const flow::FlowCommand& command);
flow::Outcome NameUser(AppRuntime& runtime, const flow::FlowCommand& command);
flow::Outcome ExpectAccountId(AppRuntime& runtime, flow::FlowDriver& driver,
                              const flow::FlowCommand& command);
flow::Outcome ConfirmPayment(AppRuntime& runtime, flow::FlowDriver& driver);

}  // namespace zephyl::app
