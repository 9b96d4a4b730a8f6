#pragma once

#include <string>

namespace zephyl {

class Const {
public:
    // The AES key text of the current sign-in. Only the HTTP pipeline sets it, from the answer
    // that hands a key out; it is never stored, so every run starts without one (and with RSA).
    static std::string desKey;

    Const() = delete;
};

}  // namespace zephyl
