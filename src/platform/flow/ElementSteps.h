#pragma once

#include <functional>
#include <string>

#include "platform/engine/Geometry.h"
#include "platform/flow/Outcome.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::flow {

class FlowDriver;

// The steps the toolkit's commands share: finding the element a path names and waiting until a
// finger can reach it.
using ElementCheck = std::function<Outcome(engine::Element&)>;

inline std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Resolves `path` and runs the check on the element; fails with what the path missed.
Outcome OnElement(FlowDriver& driver, const std::string& path, const ElementCheck& check);

// Waits until the element at `path` passes `ready` (when given) and can be touched; then
// `element` and `point` say where.
Outcome AwaitTouch(FlowDriver& driver, const std::string& path, engine::Element*& element,
                   engine::Vec2& point, const ElementCheck& ready = {});

}  // namespace zephyl::flow
