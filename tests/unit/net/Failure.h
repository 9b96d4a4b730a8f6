#pragma once

#include <functional>
#include <string>

#include "net/CryptoErrors.h"

namespace zephyl::testing_support {

// What the DER reader throws when a length runs past the end of its bytes.
inline const std::string kEndOfData = "EndOfDataError: Unable to read beyond the end of the data.";

// "Kind: message" of the failure `action` raises, so tables of cases can name both at once.
// Exceptions of any other kind propagate and fail the test.
inline std::string FailureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ArgumentError& error) {
        return std::string("ArgumentError: ") + error.what();
    } catch (const InvalidOperationError& error) {
        return std::string("InvalidOperationError: ") + error.what();
    } catch (const EndOfDataError& error) {
        return std::string("EndOfDataError: ") + error.what();
    } catch (const Base64FormatError& error) {
        return std::string("Base64FormatError: ") + error.what();
    } catch (const CipherError& error) {
        return std::string("CipherError: ") + error.what();
    }
    return "no failure";
}

// The kind alone, for failures whose message comes from a library.
inline std::string FailureKindOf(const std::function<void()>& action) {
    const std::string failure = FailureOf(action);
    return failure.substr(0, failure.find(':'));
}

}  // namespace zephyl::testing_support
