#pragma once

#include <filesystem>

#include "platform/flow/FlowParser.h"

namespace zephyl::flow {

// The preludes of the flow in `flowFile`: NAME is preludes/NAME.flow in the flow's folder or, when
// that has no preludes folder, in the nearest folder above it that has one (the flows of
// tests/flows/<suite>/ share tests/flows/preludes/). Nothing is read until a prelude is asked for.
PreludeSource PreludesBeside(const std::filesystem::path& flowFile);

}  // namespace zephyl::flow
