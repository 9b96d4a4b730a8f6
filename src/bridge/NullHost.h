#pragma once

#include "bridge/HostBridge.h"

namespace zephyl {

// The host where there is none (the development editor on Windows): every call answers nothing
// and no callback ever comes. The callers stand in for the host there themselves.
class NullHost final : public HostBridge {
public:
    std::optional<std::string> Call(std::string_view method,
                                    const std::vector<std::string>& args) override;
};

}  // namespace zephyl
