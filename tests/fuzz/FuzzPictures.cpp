// Feeds picture bytes to the decoders (ImageCodec: PNG and JPEG by stb, WebP by libwebp) as the
// picture download uses them: the size the header states is read first, and a picture is decoded
// only within the download's 4096 × 4096 pixels. A decoded picture must have the size its header
// stated, since pictures are refused on that size before they are decoded; another size, a
// crash or a sanitizer's report is a finding.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/image/ImageCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<zephyl::image::ImageSize> stated = zephyl::image::ReadImageSize(bytes);
    if (!stated || zephyl::image::OverSizeLimit(*stated)) return 0;
    const std::shared_ptr<zephyl::image::Pixels> picture = zephyl::image::DecodeImage(bytes);
    if (!picture) return 0;
    if (picture->width != stated->width || picture->height != stated->height ||
        picture->rgba.size() != static_cast<std::size_t>(picture->width) * picture->height * 4)
        abort();
    return 0;
}
