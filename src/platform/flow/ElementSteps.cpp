/*
 * Bridges path texts and live elements for commands: OnElement parses, resolves and checks once,
 * and AwaitTouch repeats that through the driver's WaitFor until the element has a touch point.
 */
#include "platform/flow/ElementSteps.h"

#include "platform/engine/Element.h"
#include "platform/flow/ElementPath.h"
#include "platform/flow/Fingers.h"
#include "platform/flow/FlowDriver.h"

namespace zephyl::flow {

Outcome OnElement(FlowDriver& driver, const std::string& path, const ElementCheck& check) {
    const Resolution found = driver.Resolve(ElementPath::Parse(path));
    if (!found.element) return Outcome::Fail(found.problem);
    return check(*found.element);
}

// The path is resolved again on each try, so an element that appears or is replaced meanwhile is
// picked up. `element` and `point` are written only by a try that passes.
Outcome AwaitTouch(FlowDriver& driver, const std::string& path, engine::Element*& element,
                   engine::Vec2& point, const ElementCheck& ready) {
    return driver.WaitFor([&] {
        return OnElement(driver, path, [&](engine::Element& e) {
            if (ready)
                if (Outcome outcome = ready(e); !outcome.passed) return outcome;
            const Touch touch = TouchPoint(driver, e);
            if (!touch.point) return Outcome::Fail(touch.problem);
            element = &e;
            point = *touch.point;
            return Outcome::Pass();
        });
    });
}

}  // namespace zephyl::flow
