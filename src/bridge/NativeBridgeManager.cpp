/*
 * Joins the host bridge to the event bus. Going out, the public wrappers pack their arguments into
 * a vector and pass through Call, which logs and forwards to the host. Coming in, a named message
 * reaches its callback method, and Raise wraps the text in a record and dispatches it with a null
 * sender. OnCreate sets the shared instance and registers the handlers; it logs, so LogManager has
 * to exist by then.
 */
#include "bridge/NativeBridgeManager.h"

#include "bridge/HostBridge.h"
#include "bridge/HostMethods.h"
#include "core/EventArgs.h"
#include "core/EventIds.h"
#include "core/GameEventManager.h"
#include "core/LogManager.h"

namespace zephyl {

ManagerInstance<NativeBridgeManager> NativeBridgeManager::instance;

NativeBridgeManager::NativeBridgeManager(HostBridge& host) : currentActivity(host) {}

void NativeBridgeManager::OnCreate() {
    instance = this;
    LogManager::instance->Log("NativeBridgeManager: host bridge ready");
    OnMessage(std::string(HostCallback::OnGetPhoneInfoCallBack),
              [this](std::string_view text) { OnGetPhoneInfoCallBack(text); });
    OnMessage(std::string(HostCallback::OnOpenLoginAuthCallBack),
              [this](std::string_view text) { OnOpenLoginAuthCallBack(text); });
    OnMessage(std::string(HostCallback::OnGetOaidCallBack),
              [this](std::string_view text) { OnGetOaidCallBack(text); });
    OnMessage(std::string(HostCallback::OnOpenVipCallBack),
              [this](std::string_view text) { OnOpenVipCallBack(text); });
}

void NativeBridgeManager::OnDestroy() { instance.Release(this); }

std::optional<std::string> NativeBridgeManager::Call(std::string_view methed,
                                                     std::vector<std::string> args) {
    // Only the name is logged; arguments such as clipboard text stay out of the log.
    LogManager::instance->Log("NativeCall:" + std::string(methed));
    return currentActivity.Call(methed, args);
}

std::optional<std::string> NativeBridgeManager::NativeCallNoArgs(std::string_view methed) {
    return Call(methed, {});
}

std::optional<std::string> NativeBridgeManager::NativeCallArgs1(std::string_view methed,
                                                                std::string arg1) {
    // The length of the list matters: JniHost picks the Java signature by it, so one element looks
    // for a method with one String parameter.
    return Call(methed, {std::move(arg1)});
}

std::optional<std::string> NativeBridgeManager::NativeCallArgs2(std::string_view methed,
                                                                std::string arg1,
                                                                std::string arg2) {
    return Call(methed, {std::move(arg1), std::move(arg2)});
}

void NativeBridgeManager::CopyTextToClipboard(std::string content) {
    Call(HostMethod::copyTextToClipboard, {std::move(content)});
}

std::optional<std::string> NativeBridgeManager::GetTextToClipboard() {
    return Call(HostMethod::getTextToClipboard, {});
}

namespace {

// Args must derive from EventArgs, have a string member named result, and be the type the event's
// listeners pass to RecordOf, which throws std::logic_error on another one.
template <class Args>
void Raise(std::string_view eventId, std::string_view text) {
    // The record lives on this stack frame, so a handler that needs the text after DispatchEvent
    // returns has to copy it.
    Args args;
    args.result = std::string(text);
    GameEventManager::instance->DispatchEvent(eventId, nullptr, &args);
}

}  // namespace

// The phone information and the carrier token are personal data and a credential: the progress
// line names the callback only.
void NativeBridgeManager::OnGetPhoneInfoCallBack(std::string_view result) {
    LogManager::instance->Log("NativeBridgeManager: OnGetPhoneInfoCallBack");
    Raise<EVENT_GETPHONEINFOEventArgs>(EventId::EVENT_GETPHONEINFOSDKCALLBACK, result);
}

void NativeBridgeManager::OnOpenLoginAuthCallBack(std::string_view result) {
    LogManager::instance->Log("NativeBridgeManager: OnOpenLoginAuthCallBack");
    Raise<EVENT_ONEKEYLOGINAUTHEventArgs>(EventId::EVENT_ONEKEYLOGINAUTHSDKCALLBACK, result);
}

void NativeBridgeManager::OnGetOaidCallBack(std::string_view result) {
    Raise<EVENT_GETOAID_CALLBACK_Args>(EventId::EVENT_GETOAID_CALLBACK, result);
}

// The shop is opened by the layer that owns the screens (Main), which listens from its creation.
void NativeBridgeManager::OnOpenVipCallBack(std::string_view /*result*/) {
    // RecordOf throws on a null record, so listeners of this event must not ask for one.
    GameEventManager::instance->DispatchEvent(EventId::EVENT_OPENVIP_CALLBACK, nullptr, nullptr);
}

}  // namespace zephyl
