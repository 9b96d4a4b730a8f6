/*
 * Keeps an element's anchors inset from the screen edges. Creation applies the shared rectangle,
 * computing it if needed; after that each frame compares the platform's safe area with the one
 * this instance last handled, and recomputes only on a difference.
 */
#include "platform/ui/SafeAreaRect.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"

namespace zephyl::ui {

namespace {

// All zeros can mean "not computed yet" because GetSafeArea sets either width or height to 1.
bool AllZero(engine::Rect r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

bool Same(engine::Rect a, engine::Rect b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

engine::Rect SafeAreaRect::cacheSafeArea{};

std::array<float, 3> SafeAreaRect::GetCustomerSceneParam() const {
    const engine::PlatformServices& screen = GetEngine().Services();
    return {screen.ScreenSize().x, screen.ScreenSize().y, screen.SafeArea().x / 2};
}

engine::Rect SafeAreaRect::GetSafeArea() const {
    const std::array<float, 3> scene = GetCustomerSceneParam();
    // A left inset of 100 on a 2000 wide screen gives 50 / 2000 = 0.025, hence landscape anchors
    // from 0.025 to 0.975 across.
    const float m = scene[2] / scene[0];
    const engine::ScreenOrientation orientation = GetEngine().Services().Orientation();
    if (orientation == engine::ScreenOrientation::Portrait ||
        orientation == engine::ScreenOrientation::PortraitUpsideDown)
        return {0, m, 1, 1 - m};
    return {m, 0, 1 - m, 1};
}

void SafeAreaRect::ApplySafeArea(engine::Rect anchors) {
    rectTransform().SetAnchors({anchors.x, anchors.y}, {anchors.width, anchors.height});
}

void SafeAreaRect::OnCreate() {
    if (AllZero(cacheSafeArea)) cacheSafeArea = GetSafeArea();
    ApplySafeArea(cacheSafeArea);
}

void SafeAreaRect::OnFrame(float) {
    const engine::Rect safeArea = GetEngine().Services().SafeArea();
    if (Same(safeArea, _screenSafeArea)) return;
    cacheSafeArea = GetSafeArea();
    ApplySafeArea(cacheSafeArea);
    // Remembered per instance, so that an update of the shared rectangle by one instance does not
    // stop the others from applying it.
    _screenSafeArea = safeArea;
}

}  // namespace zephyl::ui
