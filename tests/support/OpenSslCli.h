#pragma once

#include <string>
#include <string_view>

namespace zephyl::testing_support {

// The usual PEM layout with 64-character lines, which the openssl command line needs; the app
// keeps its keys on one line.
std::string MultiLinePem(std::string_view oneLinePem);

// Runs `openssl <arguments>` and returns its standard output; throws when it fails.
std::string RunOpenSsl(const std::string& arguments);

}  // namespace zephyl::testing_support
