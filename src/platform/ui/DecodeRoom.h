#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image/ImageCodec.h"
#include "platform/ui/PictureBudget.h"

namespace zephyl::ui {

// A picture checked before it is decoded: the size its header states, and the room set aside in
// a picture budget for decoding it, or why there is none.
struct DecodeRoom {
    std::optional<image::ImageSize> size;
    std::optional<PictureBudget::Room> room;
    std::size_t needed = 0;  // the room decoding it takes, once its size is known
    std::string problem;     // one line, when there is no room
    // The picture may be decoded, but the budget has no room for it now, even after releasing
    // what it could: worth trying again once the budget could make `needed`.
    bool noRoom = false;
};

// Reads the header of `bytes`, holds it to the size limit and to what the whole budget can take,
// and reserves room for decoding it (on the main loop).
DecodeRoom ReserveDecodeRoom(std::string_view bytes, PictureBudget& budget);

// Decodes `bytes` within `room` (reserved for them): the pixels count in its budget while they
// are referenced; nothing for a picture that cannot be decoded within it. Any thread.
std::shared_ptr<const Texture> DecodeInRoom(std::string_view bytes, PictureBudget::Room room);

}  // namespace zephyl::ui
