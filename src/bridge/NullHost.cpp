/*
 * Answers each call with std::nullopt, whatever the method name and arguments.
 */
#include "bridge/NullHost.h"

namespace zephyl {

std::optional<std::string> NullHost::Call(std::string_view /*method*/,
                                          const std::vector<std::string>& /*args*/) {
    return std::nullopt;
}

}  // namespace zephyl
