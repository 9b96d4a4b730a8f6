#pragma once

#include <string>
#include <vector>

namespace zephyl::app {

// What the simulated payment app shows of a payment the host was handed: the payment app it
// stands for ("微信支付", "支付宝", "支付宝小程序") and the parameters, one "name: value" line
// each (members of a JSON object, or the pairs of an order string). The credential the
// mini-program is given (`auth`) is never shown.
struct HandOffSummary {
    std::string payApp;
    std::vector<std::string> lines;
};

HandOffSummary SummariseHandOff(const std::string& method, const std::string& argument);

}  // namespace zephyl::app
