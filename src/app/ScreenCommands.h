#pragma once

#include "platform/flow/Outcome.h"

namespace zephyl::flow {
struct FlowCommand;
class FlowDriver;
}  // namespace zephyl::flow

namespace zephyl::app {

// Expectations about the screens UIManager holds. A screen is open while it is registered and
// active; one closed with caching is registered but inactive, so it counts as closed. The front
// screen of a layer is the last child of its container that is not being destroyed.
//   expect-open SCREEN [LAYER]   open (in that layer's container, when a layer is named)
//   expect-closed SCREEN         not open
//   expect-front SCREEN          open and in front of every other screen of its layer
//   expect-toast TEXT            a toast showing TEXT is rising (each lasts 0.6 seconds)
flow::Outcome ExpectOpen(flow::FlowDriver& driver, const flow::FlowCommand& command);
flow::Outcome ExpectClosed(flow::FlowDriver& driver, const flow::FlowCommand& command);
flow::Outcome ExpectFront(flow::FlowDriver& driver, const flow::FlowCommand& command);
flow::Outcome ExpectToast(flow::FlowDriver& driver, const flow::FlowCommand& command);

}  // namespace zephyl::app
