#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "AppScreensFixture.h"

namespace zephyl::fuzzing {

// The app as the fuzz targets drive it: its spine over its own stored views with every screen
// registered, a fake HTTP client and a recording host, headless, with the screens whose
// listeners take server answers and host callbacks open over the home page. A new one per input,
// so each input meets the same app.
class FuzzApp final : public testing_support::AppScreensFixture {
public:
    FuzzApp();
    void TestBody() override {}

    using SpineFixture::Engine;
    using SpineFixture::http;
    using SpineFixture::registry;
    using SpineFixture::Step;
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
