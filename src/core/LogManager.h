#pragma once

#include <string_view>

#include "core/ManagerInstance.h"
#include "platform/engine/Component.h"

namespace zephyl {

// The single sink of the app's progress lines, a manager on "managers/LogManager". It discards
// them: nothing is shown, stored or sent. Lines still never carry a credential, a key or a body.
class LogManager final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LogManager";
    static ManagerInstance<LogManager> instance;

    void Log(std::string_view param);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace zephyl
