#pragma once

#include <string_view>

#include "core/GameEventManager.h"
#include "platform/engine/Component.h"

namespace zephyl {

// The entry component of the start-up view. On creation it builds the persistent "managers"
// container with the five managers and hands the chat-completion address to the host; when first
// shown it subscribes the sign-in flow and either signs in silently by device (a credential is
// stored) or opens the privacy consent screen.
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

protected:
    void OnCreate() override;
    void OnFirstShow() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    void CreateManagers();
};

}  // namespace zephyl
