/*
 * Works out whether an element shows on the screen, where, and if not, why. CheckVisibility climbs
 * the ancestors twice: first for state and canvases, then to narrow the element's screen area by
 * each clipping ancestor and finally by the screen. The first check that fails supplies the
 * reason.
 */
#include "platform/ui/Visibility.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {

Visibility Hidden(std::string reason) { return {false, {}, {}, std::move(reason)}; }

std::string Quoted(const engine::Element& e) { return "'" + e.Name() + "'"; }

bool Empty(const engine::Rect& r) { return r.width <= 0 || r.height <= 0; }

}  // namespace

Visibility CheckVisibility(UiSystem& ui, const engine::Element& element) {
    const engine::Element* canvasElement = nullptr;
    // The climb starts at the element, so the nearest obstacle is the one reported. Every canvas
    // on the way must be enabled, not just the closest.
    for (const engine::Element* e = &element; e; e = e->Parent()) {
        if (e->DestroyPending()) return Hidden(Quoted(*e) + " is being destroyed");
        if (!e->ActiveSelf())
            return Hidden(e == &element ? "it is inactive" : Quoted(*e) + " is inactive");
        if (const Canvas* canvas = e->GetComponent<Canvas>()) {
            if (!canvas->Enabled()) return Hidden("its canvas " + Quoted(*e) + " is disabled");
            canvasElement = e;
        }
    }
    if (!canvasElement) return Hidden("it is not under a canvas");

    const engine::Rect own = WorldBounds(element);
    // Judged by the local rect, not the screen one: an element that has a size but is scaled to
    // zero is no point, and its empty area fails the first clip.
    const bool isPoint = Empty(element.LocalRect());
    engine::Rect area = own;
    const engine::Vec2 point = own.Center();
    auto clipBy = [&](const engine::Rect& clip) {
        if (isPoint) return clip.Contains(point);
        // The area shrinks with each clip: x from 50 to 150 on a screen 100 wide leaves 50 to 100,
        // with its centre at 75.
        area = Intersect(area, clip);
        return !Empty(area);
    };
    for (const engine::Element* e = &element; e; e = e->Parent()) {
        if (e != &element && ui.Drawing().IsClipping(*e) && !clipBy(WorldBounds(*e)))
            return Hidden("it is clipped away by " + Quoted(*e));
    }
    const engine::Vec2 screen = ui.GetEngine().Services().ScreenSize();
    if (!clipBy({0, 0, screen.x, screen.y})) return Hidden("it lies outside the screen");
    return {true,
            isPoint ? engine::Rect{point.x, point.y, 0, 0} : area,
            isPoint ? point : area.Center(),
            {}};
}

}  // namespace zephyl::ui
