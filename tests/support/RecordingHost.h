#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"

namespace zephyl::testing_support {

// A host that records every call and answers from a table (nothing for methods not in it).
class RecordingHost final : public HostBridge {
public:
    struct Recorded {
        std::string method;
        std::vector<std::string> args;
    };

    std::optional<std::string> Call(std::string_view method,
                                    const std::vector<std::string>& args) override {
        calls.push_back({std::string(method), args});
        auto it = answers.find(std::string(method));
        if (it == answers.end()) return std::nullopt;
        return it->second;
    }

    // The calls of one method, in order.
    std::vector<Recorded> CallsOf(const std::string& method) const {
        std::vector<Recorded> found;
        for (const Recorded& c : calls)
            if (c.method == method) found.push_back(c);
        return found;
    }

    std::vector<Recorded> calls;
    std::map<std::string, std::string> answers;
};

}  // namespace zephyl::testing_support
