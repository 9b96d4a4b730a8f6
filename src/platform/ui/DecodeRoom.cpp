#include "platform/ui/DecodeRoom.h"

namespace zephyl::ui {

// Admits a picture to decoding in two steps: ReserveDecodeRoom checks the header and takes room
// from the budget, then DecodeInRoom decodes within that room and hands it over to the pixels.
DecodeRoom ReserveDecodeRoom(std::string_view bytes, PictureBudget& budget) {
    DecodeRoom decode;
    decode.size = image::ReadImageSize(bytes);
    if (!decode.size) {
        decode.problem = "not a PNG, JPEG or WebP picture";
        return decode;
    }
    if (std::optional<std::string> over = image::OverSizeLimit(*decode.size)) {
        decode.problem = std::move(*over);
        return decode;
    }
    decode.needed = image::DecodingBytes(bytes, *decode.size);
    // Tested apart from the reservation because waiting cannot help here, so noRoom stays false.
    if (decode.needed > budget.Limit()) {
        decode.problem = "a picture whose decoding takes more than the whole picture budget";
        return decode;
    }
    decode.room = budget.Reserve(decode.needed);
    if (!decode.room) {
        decode.noRoom = true;
        decode.problem = "no room in the picture budget now";
    }
    return decode;
}

std::shared_ptr<const Texture> DecodeInRoom(std::string_view bytes, PictureBudget::Room room) {
    // The room is moved into the texture only once decoding has succeeded.
    std::optional<Texture> pixels = image::DecodeImageWithin(bytes, room.Bytes());
    return pixels ? std::move(room).Fill(std::move(*pixels)) : nullptr;
}

}  // namespace zephyl::ui
