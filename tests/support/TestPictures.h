#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zephyl::testing_support {

// A PNG whose header states `width` × `height` while its data holds next to nothing: the picture
// a hostile page names to make whoever decodes it set aside its pixels.
std::string PngStating(int width, int height);
// A PNG of a few pixels whose data unpacks to `unpacked` bytes, far more than its header calls
// for.
std::string PngUnpackingTo(std::size_t unpacked);
// A lossless WebP of one colour (0xRRGGBBAA): a picture of any size in a few hundred bytes.
std::string SolidWebP(int width, int height, std::uint32_t rgba);
// `bytes` as a `data:` address of the given media type.
std::string DataAddress(const std::string& mediaType, const std::string& bytes);

}  // namespace zephyl::testing_support
