#include "platform/image/DecodeRoom.h"

namespace zephyl::image {

DecodeRoom ReserveDecodeRoom(std::string_view bytes, ui::PictureBudget& budget) {
    DecodeRoom decode;
    decode.size = ReadImageSize(bytes);
    if (!decode.size) {
        decode.problem = "not a PNG, JPEG or WebP picture";
        return decode;
    }
    if (std::optional<std::string> over = OverSizeLimit(*decode.size)) {
        decode.problem = std::move(*over);
        return decode;
    }
    decode.needed = DecodingBytes(bytes, *decode.size);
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

}  // namespace zephyl::image
