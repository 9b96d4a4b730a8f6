#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zephyl {

// The Android host as the app sees it: static methods called by name with zero to two text
// arguments, each answering a text or nothing. Calls are synchronous and made on the main loop.
// The host answers slow operations later by posting named messages to the element
// "NativeBridgeManager" through the engine.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual std::optional<std::string> Call(std::string_view method,
                                            const std::vector<std::string>& args) = 0;
};

}  // namespace zephyl
