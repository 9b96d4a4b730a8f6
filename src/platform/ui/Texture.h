#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/image/Pixels.h"

namespace zephyl::ui {

// What images draw: decoded pixels, RGBA rows from the top, as the picture codec makes them.
//
// A holder that can load its picture again (a downloaded image) lets the renderer have the
// pixels once it has uploaded them, so that the picture is not held twice, in the app and in
// the driver. The texture stays what the upload is known by, with its size and what it counts
// in the picture budget, for as long as it lives. A renderer that has no upload of it then (a
// new one, after the window was resized) asks for the pixels again, and the holder loads the
// picture anew. All of that belongs to the main loop.
class Texture {
public:
    Texture() = default;
    Texture(image::Pixels pixels)  // NOLINT: implicit on purpose, decoded pixels are a texture
        : width(pixels.width),
          height(pixels.height),
          rgba_(std::move(pixels.rgba)),
          bytes_(rgba_.size()) {}
    Texture(int width, int height, std::vector<std::uint8_t> rgba)
        : Texture(image::Pixels{width, height, std::move(rgba)}) {}

    int width = 0;
    int height = 0;

    // The pixels; empty once the renderer has them alone.
    const std::vector<std::uint8_t>& Rgba() const { return rgba_; }
    bool HasPixels() const { return rgba_.size() == bytes_; }
    // What the pixels take decoded, whether they are still here or not.
    std::size_t Bytes() const { return bytes_; }

    // The holder's word that it loads the picture again when asked (PixelsAskedFor).
    void LetRendererKeepPixels() const { rendererKeeps_ = true; }
    // The renderer's, once it has uploaded them: they go when the holder said they may.
    void Uploaded() const {
        if (rendererKeeps_) std::vector<std::uint8_t>().swap(rgba_);
    }
    // A renderer without an upload of it found the pixels gone.
    void AskForPixels() const { asked_ = true; }
    bool PixelsAskedFor() const { return asked_; }

private:
    // The picture stays the same picture when its pixels go: they are what it keeps of itself
    // for uploading, nothing a reader of its size sees change.
    mutable std::vector<std::uint8_t> rgba_;
    std::size_t bytes_ = 0;
    mutable bool rendererKeeps_ = false;
    mutable bool asked_ = false;
};

}  // namespace zephyl::ui
