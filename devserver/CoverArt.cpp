/*
 * Draws a cover pixel by pixel and encodes it as PNG. Each row takes its background from a
 * gradient between two tints of the colour, and white is then mixed in by how much of the pixel
 * the heart covers. Channels stay floats until Channel rounds them to bytes.
 */
#include "CoverArt.h"

#include <algorithm>
#include <vector>

#include "platform/image/ImageCodec.h"

namespace zephyl::devserver {
namespace {

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The classic heart curve (x² + y² − 1)³ − x²y³ ≤ 0, in units where the heart is about two wide.
bool InHeart(float x, float y) {
    const float a = x * x + y * y - 1.0f;
    return a * a * a - x * x * y * y * y <= 0.0f;
}

// How much of the pixel at (px, py) the heart covers, sampled 4 × 4 for a smooth edge.
float HeartCoverage(int px, int py) {
    constexpr float kUnit = 52.0f;  // pixels per heart unit
    constexpr float kCentreX = kCoverWidth / 2.0f;
    // The curve reaches about 1.24 units above its origin and 1 below, so six pixels down leaves
    // about 42 free on both sides.
    constexpr float kCentreY = kCoverHeight / 2.0f + 6.0f;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            const float x = (px + (sx + 0.5f) / 4.0f - kCentreX) / kUnit;
            // Rows count downwards but the curve's y points up, hence the reversed subtraction.
            const float y = (kCentreY - (py + (sy + 0.5f) / 4.0f)) / kUnit;
            inside += InHeart(x, y) ? 1 : 0;
        }
    return inside / 16.0f;
}

// Adding a half before the cast cuts the fraction rounds to nearest: 216.6 gives 217.
std::uint8_t Channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

std::string CoverPng(std::uint32_t rgb) {
    const Rgb colour{static_cast<float>((rgb >> 16) & 0xFF), static_cast<float>((rgb >> 8) & 0xFF),
                     static_cast<float>(rgb & 0xFF)};
    const Rgb white{255, 255, 255};
    // A channel of 100 becomes 216.25 in the top row and 123.25 in the bottom one.
    const Rgb top = Mix(colour, white, 0.75f);
    const Rgb bottom = Mix(colour, white, 0.15f);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kCoverWidth) * kCoverHeight * 4);
    for (int y = 0; y < kCoverHeight; ++y) {
        const Rgb background = Mix(top, bottom, y / static_cast<float>(kCoverHeight - 1));
        for (int x = 0; x < kCoverWidth; ++x) {
            const Rgb pixel = Mix(background, white, 0.85f * HeartCoverage(x, y));
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * kCoverWidth + x) * 4];
            out[0] = Channel(pixel.r);
            out[1] = Channel(pixel.g);
            out[2] = Channel(pixel.b);
            out[3] = 255;
        }
    }
    return image::EncodePng(kCoverWidth, kCoverHeight, rgba.data(), kCoverWidth * 4);
}

}  // namespace zephyl::devserver
