#pragma once

#include <string_view>

#include "core/BusSubscriptions.h"
#include "core/GameEventManager.h"
#include "platform/engine/Component.h"

namespace zephyl {

class WebData;

// The entry component of the start-up view. On creation it builds the persistent "managers"
// container with the five managers and hands the chat-completion address to the host; when first
// shown it subscribes the sign-in flow and either signs in silently by device (a credential is
// stored) or opens the privacy consent screen.
//
// The sign-in flow stores what sign-in answers bring, chooses the screens that follow, starts the
// one-key sign-in and keeps the membership status. A handler that cannot read an answer or a host
// text throws, which ends that raise of the event. When the host asks for the membership shop,
// this component opens it: the bridge below only raises the request.
class Main final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Main";

    // True once the sign-in flow opened the membership shop by itself in this foreground period.
    bool has_showVip = false;

    // The sign-in flow's reactions to finished exchanges and to the host's sign-in callbacks.
    void OnHttpReceiveEvent(EventSender sender, const EventArgs* args);
    void OnGetPhoneCallBack(EventSender sender, const EventArgs* args);
    void OnGetOaidCallBack(EventSender sender, const EventArgs* args);
    void OnOnekeyLoginSDKCallBack(EventSender sender, const EventArgs* args);
    void OnOpenVipCallBack(EventSender sender, const EventArgs* args);

    // Opens the keyboard activation screen unless the host says the keyboard is both enabled and
    // selected. Nothing in the app calls it; it is also the message "CheckKeyboard" to this
    // component's element, so the host or a flow can ask for it by name.
    void CheckKeyboard();

protected:
    void OnCreate() override;
    void OnFirstShow() override;
    void OnApplicationPause(bool paused) override;

private:
    void CreateManagers();

    void OnDeviceSignIn(const WebData& w);
    // Back to the consent screen on a first start; on a later start the dialog that retries.
    void OnDeviceSignInFailed();
    void OnProfileUpdate(const WebData& w);
    void OnMembershipStatus(const WebData& w);
    void OnOneKeySignIn(const WebData& w);
    void OnPhoneSignIn(const WebData& w);
    void FinishAccountSignIn();

    BusSubscriptions subscriptions_;
};

}  // namespace zephyl
