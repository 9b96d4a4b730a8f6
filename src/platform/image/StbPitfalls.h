#pragma once

#include <string_view>

namespace zephyl::image {

// Whether `bytes` are a PNG or a JPEG that stb (2.27, as Debian ships it) would mishandle, told
// from their structure before it reads them:
// - a JPEG Huffman table of more than 256 codes, which stb writes past its table as it builds
//   it, before it checks anything (memory it does not own, from a picture of a few dozen bytes);
// - a PNG whose first image data chunk is empty, which stb copies from a buffer it has not made;
// - a PNG image data chunk longer than the bytes left, for which stb first makes room (up to
//   2 GiB, from a picture of a few hundred bytes) and only then finds the bytes are not there.
// None is in a picture an encoder writes, nor decodes in the end.
bool StbMishandles(std::string_view bytes);

}  // namespace zephyl::image
