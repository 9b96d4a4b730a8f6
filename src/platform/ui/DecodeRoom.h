#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image/ImageCodec.h"
#include "platform/ui/PictureBudget.h"

namespace zephyl::image {

// A picture checked before it is decoded: the size its header states, and the room set aside in
// a picture budget for decoding it, or why there is none.
struct DecodeRoom {
    std::optional<ImageSize> size;
    std::optional<ui::PictureBudget::Room> room;
    std::size_t needed = 0;  // the room decoding it takes, once its size is known
    std::string problem;     // one line, when there is no room
    // The picture may be decoded, but the budget has no room for it now, even after releasing
    // what it could: worth trying again once the budget could make `needed`.
    bool noRoom = false;
};

// Reads the header of `bytes`, holds it to the size limit and to what the whole budget can take,
// and reserves room for decoding it (on the main loop).
DecodeRoom ReserveDecodeRoom(std::string_view bytes, ui::PictureBudget& budget);

}  // namespace zephyl::image
