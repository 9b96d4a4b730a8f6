#pragma once

#include <string_view>

namespace zephyl::image {

// Whether `bytes` are a PNG that stb (2.27, as Debian ships it) would mishandle, told from its
// chunks before stb decodes it (the picture fuzzer found both):
// - its first image data chunk is empty: stb copies it from a buffer it has not made;
// - an image data chunk is longer than the bytes left: stb first makes room for it (up to
//   2 GiB, from a picture of a few hundred bytes) and only then finds the bytes are not there.
// Neither is in a picture an encoder writes, nor one that decodes in the end.
bool StbMishandles(std::string_view bytes);

}  // namespace zephyl::image
