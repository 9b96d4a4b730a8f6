#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/crypto/Bytes.h"
#include "platform/engine/Weak.h"

namespace zephyl::ui {
class Text;
}

namespace zephyl::fuzzing {

// The app as the fuzz targets drive it: its spine over its own stored views with every screen
// registered, a fake HTTP client and a recording host, headless, with the screens whose
// listeners take server answers and host callbacks open over the home page.
//
// Building it costs as much as fifty inputs, so one is kept from input to input while inputs
// leave it as they found it: ForInput() answers the app for the next input, built anew when the
// last input changed it (it sent a request or called the host, opened, closed or changed an
// element, stored a value, or handed out another key). So each input still meets the same app.
// As built, it holds an AES key handed out (AesKey(), its hand-out HandedOutKey()) and a
// credential ("Bearer fuzz"), so that an input handing out the same again leaves it as it was.
// The app's own RSA key is a 1024-bit one (the server's stays the 4096-bit test key), given
// directly rather than through a settings file, which would ask for 2048 bits: a key hand-out,
// in half the inputs and twice in each, is the same code at any length and decrypted in a
// seventh of the time of 2048 bits.
class FuzzApp final : public testing_support::AppScreensFixture {
public:
    static FuzzApp& ForInput();

    void TestBody() override {}

    static const crypto::Bytes& AesKey();
    // The x-hlmci header handing AesKey() out, encrypted for the app's key.
    static const std::string& HandedOutKey();

    using SpineFixture::Engine;
    using SpineFixture::http;
    using SpineFixture::registry;
    using SpineFixture::Step;

private:
    // What an input could change that the next input would see.
    struct Footprint {
        std::size_t inFlight = 0;
        std::string aesKey;
        std::vector<std::optional<std::string>> stored;
        bool signedIn = false;
        std::size_t elements = 0;
        std::size_t hash = 0;
        bool operator==(const Footprint&) const = default;
    };

    FuzzApp();
    Footprint Measure();
    // True when the input just run left the app as it was built; readies it for the next one.
    bool Unchanged();

    Footprint built_;
    // The texts of the app as built, gathered once: a dynamic_cast of every component after
    // every input compared type names with strcmp, which the fuzzer hooks, at a tenth of the
    // input's time. A text added later comes with a new element or component, which the walk
    // counts; one destroyed leaves its handle empty.
    std::vector<engine::Weak<ui::Text>> texts_;
};

// Reads the input from the front: one byte, or a run of bytes, none once it is used up.
class InputReader {
public:
    InputReader(const std::uint8_t* data, std::size_t size) : data_(data, size) {}
    std::uint8_t Byte() {
        if (data_.empty()) return 0;
        const std::uint8_t byte = data_.front();
        data_ = data_.subspan(1);
        return byte;
    }
    // Up to `most` bytes, the length chosen by the next byte.
    std::string Text(std::size_t most) {
        const std::size_t length = std::min<std::size_t>({Byte(), most, data_.size()});
        std::string text(reinterpret_cast<const char*>(data_.data()), length);
        data_ = data_.subspan(length);
        return text;
    }
    std::string Rest() {
        std::string text(reinterpret_cast<const char*>(data_.data()), data_.size());
        data_ = {};
        return text;
    }
    bool Empty() const { return data_.empty(); }

private:
    std::span<const std::uint8_t> data_;
};

}  // namespace zephyl::fuzzing
