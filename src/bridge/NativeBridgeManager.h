#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ManagerInstance.h"
#include "platform/engine/Component.h"

namespace zephyl {

class HostBridge;

// The only place that talks to the Android host, a manager on "managers/NativeBridgeManager".
// Outgoing calls hand the host's text back unchanged (nothing when it answers none). The host's
// callbacks arrive as named messages to this element and are raised on the bus with the text
// unchanged; the bridge never reads them ("open the membership shop" is raised without its text).
class NativeBridgeManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "NativeBridgeManager";
    static ManagerInstance<NativeBridgeManager> instance;

    explicit NativeBridgeManager(HostBridge& host);

    std::optional<std::string> NativeCallNoArgs(std::string_view methed);
    std::optional<std::string> NativeCallArgs1(std::string_view methed, std::string arg1);
    std::optional<std::string> NativeCallArgs2(std::string_view methed, std::string arg1,
                                               std::string arg2);
    void CopyTextToClipboard(std::string content);
    std::optional<std::string> GetTextToClipboard();

    void OnGetPhoneInfoCallBack(std::string_view result);
    void OnOpenLoginAuthCallBack(std::string_view result);
    void OnGetOaidCallBack(std::string_view result);
    void OnOpenVipCallBack(std::string_view result);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::optional<std::string> Call(std::string_view methed, std::vector<std::string> args);

    HostBridge& currentActivity;
};

}  // namespace zephyl
