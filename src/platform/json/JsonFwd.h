#pragma once

#include <nlohmann/json_fwd.hpp>

namespace zephyl::json {

// Objects keep their members in insertion order, and assigning to an existing
// member replaces its value where it stands: wire bodies depend on that order.
using Json = nlohmann::ordered_json;

}  // namespace zephyl::json
