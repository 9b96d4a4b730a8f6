#pragma once

#include "platform/image/Pixels.h"

namespace zephyl::ui {

// What images draw: the decoded pixels as the picture codec makes them.
using Texture = image::Pixels;

}  // namespace zephyl::ui
