/*
 * Checks the parts that bend, inset or recolour a UI element: gradients, rounded images, safe-area
 * and notch insets, the portrait column and the curved layout. A typical test builds elements
 * under the fixture's canvas, sets the component up, calls Step() so that a frame applies the
 * change, then reads back the mesh or the rect. Values assigned straight to a component's fields
 * are followed by SetVerticesDirty() when a mesh already built has to change. Expected numbers are
 * worked out from the sizes given in the test, with a tolerance where sines and cosines come in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/ui/AutoSetAnchorPosForIphonex.h"
#include "platform/ui/CurvedLayout.h"
#include "platform/ui/CurvedScrollRect.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Image.h"
#include "platform/ui/PortraitColumn.h"
#include "platform/ui/SafeAreaRect.h"
#include "platform/ui/SimpleRoundedImage.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::ui {
namespace {

using engine::Color;
using engine::Element;
using engine::Vec2;
using testing_support::UiFixture;

constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kWhite{255, 255, 255, 255};

class LayoutEffectsTest : public UiFixture {
protected:
    // A 200 × 100 image with a gradient from black (bottom) to white (top).
    Gradient& GradedImage() {
        // The box is centred on its pivot, so its corners lie at x ±100 and y ±50, and the sign of
        // a coordinate tells which side a vertex is on.
        Element& e = ImageBox(canvas, "graded", {200, 100});
        Gradient& g = e.AddComponent<Gradient>();
        g.color1 = kWhite;
        g.color2 = kBlack;
        return g;
    }
    static const VertexBuffer& MeshOf(Element& e) { return e.GetComponent<Image>()->Mesh(); }
    // The colour of the first vertex at the top (or bottom) of a mesh.
    static Color ColourAt(const VertexBuffer& mesh, bool top) {
        // Starts from a real vertex, so the mesh must not be empty. The extreme found is a copy of
        // some vertex's y, which is why the exact comparison in the second loop finds a match.
        float y = mesh.GetVertex(0).position.y;
        for (const UIVertex& v : mesh.Vertices())
            y = top ? std::max(y, v.position.y) : std::min(y, v.position.y);
        for (const UIVertex& v : mesh.Vertices())
            if (v.position.y == y) return v.color;
        return {};
    }
    // Each call adds another element to the canvas and leaves it there, so the returned reference
    // and its mesh stay usable while a test makes further images.
    SimpleRoundedImage& RoundedImage(engine::Vec2 size, float radius, int triangles) {
        Element& e = Box(canvas, "rounded", size);
        SimpleRoundedImage& image = e.AddComponent<SimpleRoundedImage>();
        image.Radius = radius;
        image.TriangleNum = triangles;
        // The fields are set after the component was added, so the mesh is marked stale before the
        // frame that builds it.
        image.SetVerticesDirty();
        Step();
        return image;
    }
};

TEST_F(LayoutEffectsTest, AVerticalGradientRunsFromTheBottomColourToTheTopOne) {
    Gradient& g = GradedImage();
    Step();
    Element& e = g.GetElement();
    EXPECT_EQ(ColourAt(MeshOf(e), false), kBlack);
    EXPECT_EQ(ColourAt(MeshOf(e), true), kWhite);

    // At 0.5 the top vertex gets only half of the way from black to white: 255 × 0.5 = 127.5, cut
    // to 127. Alpha stays 255 because both colours have it.
    g.range = 0.5f;
    e.GetComponent<Image>()->SetVerticesDirty();
    Step();
    EXPECT_EQ(ColourAt(MeshOf(e), true), (Color{127, 127, 127, 255}));
    EXPECT_EQ(ColourAt(MeshOf(e), false), kBlack);

    // Back at 0 the gradient runs its whole length again, so the flip alone accounts for the
    // swapped ends.
    g.range = 0;
    g.isFlip = true;
    e.GetComponent<Image>()->SetVerticesDirty();
    Step();
    EXPECT_EQ(ColourAt(MeshOf(e), true), kBlack);
    EXPECT_EQ(ColourAt(MeshOf(e), false), kWhite);
}

TEST_F(LayoutEffectsTest, AGradientReplacesTheVertexColoursAndKeepsTheRest) {
    Gradient& g = GradedImage();
    g.dir = Gradient::Dir::Horizontal;
    Element& e = g.GetElement();
    // None of this colour may survive, its alpha of 128 included: the vertices must end up exactly
    // black or white, both with alpha 255.
    e.GetComponent<Image>()->SetColor({10, 200, 30, 128});
    Step();
    const VertexBuffer& mesh = MeshOf(e);
    for (const UIVertex& v : mesh.Vertices())
        EXPECT_EQ(v.color, v.position.x < 0 ? kBlack : kWhite) << v.position.x;
    // The texture coordinate still has the image's own value, since the gradient touches colours
    // only.
    EXPECT_EQ(mesh.GetVertex(0).uv, (engine::Vec2{0, 0}));
}

TEST_F(LayoutEffectsTest, AGradientOverNoExtentGivesTheBottomColour) {
    Gradient& g = GradedImage();
    Element& e = g.GetElement();
    // With no height the vertices share one y, so there is no distance to measure a fraction
    // against. The result must be color2, the bottom colour, not a division by zero.
    e.SetSizeDelta({200, 0});
    Step();
    for (const UIVertex& v : MeshOf(e).Vertices()) EXPECT_EQ(v.color, kBlack);
}

TEST_F(LayoutEffectsTest, ARoundedImageIsThreeStripsAndAFanAtEachCorner) {
    const SimpleRoundedImage& image = RoundedImage({200, 100}, 80, 5);
    const VertexBuffer& mesh = image.Mesh();
    // Twelve vertices make the three strips. Each corner adds a rim of 5 + 1 points for its 5
    // triangles, so 12 + 4 × 6 = 36. The triangles are 2 for each strip and 5 for each corner: 6 +
    // 20 = 26.
    EXPECT_EQ(mesh.VertexCount(), 36u);
    EXPECT_EQ(mesh.TriangleCount(), 26u);
    // The radius is at most half the shorter side: 50, so the left strip is the whole height.
    EXPECT_EQ(mesh.GetVertex(0).position, (engine::Vec2{-100, 0}));
    // Vertices 0 and 1 are the ends of the left edge between the two corners. They lie at 50 - 50
    // and -50 + 50, so at this radius they meet at y 0.
    EXPECT_EQ(mesh.GetVertex(1).position, (engine::Vec2{-100, 0}));
    EXPECT_EQ(mesh.Triangles()[0], (VertexBuffer::Triangle{1, 0, 3}));
    // The top-right fan starts at angle 0 from its centre (vertex 7) and the last fan ends at 2π.
    EXPECT_EQ(mesh.GetVertex(12).position, (engine::Vec2{100, 0}));
    // Indices 0 to 5 are the strips' triangles, so 6 is the first of the fans. It lists the
    // centre, then the next rim point, then the current one.
    EXPECT_EQ(mesh.Triangles()[6], (VertexBuffer::Triangle{7, 13, 12}));
    // The last of the 36 vertices. Its angle comes from a rounded 2π, so sine and cosine are not
    // exact and the comparison needs a tolerance.
    const engine::Vec2 last = mesh.GetVertex(35).position;
    EXPECT_NEAR(last.x, 100, 1e-3);  // the bottom-right centre (50, 0) plus r at 2π
    EXPECT_NEAR(last.y, 0, 1e-3);
    // The texture follows the shape: the same fractions of the (whole) texture.
    EXPECT_FLOAT_EQ(mesh.GetVertex(2).uv.x, 0.25f);
}

TEST_F(LayoutEffectsTest, ARoundedImageCopesWithItsLimits) {
    // Radius 0: the corner vertices all sit on the corners.
    const VertexBuffer& square = RoundedImage({200, 100}, 0, 3).Mesh();
    // Three triangles need four rim points at each corner even when those points coincide, so the
    // vertex count doesn't depend on the radius.
    EXPECT_EQ(square.VertexCount(), 12u + 4 * 4);
    EXPECT_EQ(square.GetVertex(12).position, (engine::Vec2{100, 50}));
    // Triangles per corner outside 1 to 20 count as the nearer limit.
    EXPECT_EQ(RoundedImage({200, 100}, 20, 0).Mesh().TriangleCount(), 6u + 4 * 1);
    // 99 is taken as 20, giving 6 + 80 = 86 triangles. The 0 above is taken as 1, giving 10.
    EXPECT_EQ(RoundedImage({200, 100}, 20, 99).Mesh().TriangleCount(), 6u + 4 * 20);
    // No width: nothing to draw.
    EXPECT_EQ(RoundedImage({0, 100}, 20, 5).Mesh().VertexCount(), 0u);
}

using Orientation = engine::ScreenOrientation;

TEST_F(LayoutEffectsTest, TheSafeAreaInsetsByHalfItsLeftInsetOverTheWidth) {
    struct Case {
        Vec2 screen;
        engine::Rect safeArea;
        Orientation orientation;
        Vec2 anchorMin, anchorMax;
    };
    // The safe area starts 80 pixels in on a 2400 pixel wide screen. Half of that, 40 / 2400, is
    // about 0.0167 of the width and is used on both sides.
    const float m = 40.0f / 2400;
    const Case cases[] = {
        {{2400, 1080}, {80, 0, 2240, 1080}, Orientation::LandscapeLeft, {m, 0}, {1 - m, 1}},
        {{1080, 2400}, {0, 0, 1080, 2400}, Orientation::Portrait, {0, 0}, {1, 1}},
        // Portrait takes the same fraction, from the width, for the bottom and the top.
        {{2400, 1080}, {80, 0, 2240, 1080}, Orientation::PortraitUpsideDown, {0, m}, {1, 1 - m}},
    };
    for (const Case& c : cases) {
        // The screen is set before the component is added, so the first frame already sees this
        // case's safe area and orientation.
        engine.Services().SetScreen(c.screen, c.safeArea, c.orientation);
        Element& e = Box(canvas, "safe", {0, 0});
        e.AddComponent<SafeAreaRect>();
        Step();
        EXPECT_EQ(e.Rect().anchorMin, c.anchorMin) << c.screen.x;
        EXPECT_EQ(e.Rect().anchorMax, c.anchorMax) << c.screen.x;
        e.Destroy();
        Step();
    }
}

TEST_F(LayoutEffectsTest, ASafeAreaChangedUnderAnElementIsFollowed) {
    // The screen is taller than it is wide, yet the orientation says landscape. The inset below
    // lands on x, so the orientation picks the axis and not the screen's shape.
    engine.Services().SetScreen({1080, 2400}, {0, 0, 1080, 2400}, Orientation::LandscapeLeft);
    Element& e = Box(canvas, "safe", {0, 0});
    e.AddComponent<SafeAreaRect>();
    Step();
    EXPECT_EQ(e.Rect().anchorMin, (Vec2{0, 0}));
    // The component is left alone here; only the screen changes. The new left inset is 108 of
    // 1080, or 0.1, and half of it gives anchors at 0.05 and 0.95.
    engine.Services().SetScreen({1080, 2400}, {108, 0, 864, 2400}, Orientation::LandscapeLeft);
    Step();
    EXPECT_EQ(e.Rect().anchorMin, (Vec2{0.05f, 0}));
    EXPECT_EQ(e.Rect().anchorMax, (Vec2{0.95f, 1}));
}

TEST_F(LayoutEffectsTest, ANotchedPhoneInsetsByFixedMargins) {
    canvas.GetComponent<CanvasScaler>()->referenceResolution = {1125, 2436};
    struct Case {
        Vec2 screen;
        Vec2 offsetMin, offsetMax;
    };
    // The side margin of 132 scaled by the reference's height over its width: 2436 / 1125 × 132 is
    // about 285.8.
    const float h = 2436.0f / 1125 * 132;
    // Offsets are measured from the anchors, so a positive minimum and a negative maximum both
    // move inwards. Upright, the margins are at the bottom and top; on its side, the phone gets
    // them left, right and bottom, with the top left at 0. The 1080 × 1920 screen matches neither
    // size, so the 100 × 100 box keeps its own ±50.
    const Case cases[] = {
        {{1125, 2436}, {0, 2436 * 0.054187193f}, {0, -2436 * 0.054187193f}},
        {{2436, 1125}, {h, 2436 * 0.056f}, {-h, 0}},
        {{1080, 1920}, {-50, -50}, {50, 50}},
    };
    for (const Case& c : cases) {
        engine.Services().SetScreen(c.screen, {0, 0, c.screen.x, c.screen.y},
                                    Orientation::Portrait);
        Element& e = Box(canvas, "inset", {100, 100});
        // Kept inactive while the component is added, so that it has its canvas before it first
        // becomes active.
        e.SetActive(false);
        e.AddComponent<AutoSetAnchorPosForIphonex>().SetCanvas(canvas.GetComponent<Canvas>());
        e.SetActive(true);
        Step();
        EXPECT_EQ(e.OffsetMin(), c.offsetMin) << c.screen.x;
        EXPECT_EQ(e.OffsetMax(), c.offsetMax) << c.screen.x;
        e.Destroy();
        Step();
    }
    // Ties the fraction used above to a length: 0.054187193 of 2436 is the same 132 that h starts
    // from.
    EXPECT_NEAR(2436 * 0.054187193f, 132, 1e-3);
}

TEST_F(LayoutEffectsTest, AWideScreenKeepsAPageOneColumnWhileItsBackdropFillsTheScreen) {
    canvas.GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // Anchored to all four corners with no size of its own, a child made here takes its parent's
    // whole rect. The background would therefore shrink with the page if it weren't a backdrop.
    const auto stretched = [](Element& parent, const char* name) -> Element& {
        Element& e = parent.CreateChild(name);
        e.SetAnchors({0, 0}, {1, 1});
        e.SetSizeDelta({0, 0});
        return e;
    };
    Element& page = stretched(canvas, "page");
    Element& background = stretched(page, "background");
    background.AddComponent<Image>();
    Element& title = page.CreateChild("title");
    // Anchor and pivot are both the page's top-left corner, so the title's local x is the page's
    // left edge seen from its centre.
    title.SetAnchors({0, 1}, {0, 1});
    title.SetPivot({0, 1});
    title.SetSizeDelta({400, 80});
    PortraitColumn& column = page.AddComponent<PortraitColumn>();
    column.AddBackdrop(background);

    struct Case {
        Vec2 screen;
        float canvasWidth;  // the 1920-unit-high canvas grows along the wider side
        float inset;
    };
    // The inset is half of what the canvas has beyond 1080 units. On the 2000 × 1000 screen one
    // unit is 1000 / 1920 pixels, so the canvas is 2000 × 1.92 = 3840 wide and the inset (3840 -
    // 1080) / 2 = 1380.
    const Case cases[] = {
        {{2000, 1000}, 3840, 1380},
        {{1080, 2400}, 1080, 0},  // portrait: the column is the whole width
        {{1500, 1920}, 1500, 210},
        {{1000, 600}, 3200, 1060},
    };
    // One page goes through all the screens, so the inset has to shrink as well as grow: 1380, 0,
    // 210, 1060.
    for (const Case& c : cases) {
        engine.Services().SetScreen(c.screen, {0, 0, c.screen.x, c.screen.y},
                                    Orientation::Portrait);
        Step();
        SCOPED_TRACE(c.screen.x);
        EXPECT_FLOAT_EQ(canvas.LocalRect().width, c.canvasWidth);
        EXPECT_FLOAT_EQ(column.Inset(), c.inset);
        EXPECT_FLOAT_EQ(page.LocalRect().width, c.canvasWidth - 2 * c.inset);
        EXPECT_FLOAT_EQ(page.LocalPosition().x, 0);
        EXPECT_FLOAT_EQ(background.LocalRect().width, c.canvasWidth);
        // The title stays at the column's edge, not the screen's.
        EXPECT_FLOAT_EQ(title.LocalPosition().x, -(c.canvasWidth / 2 - c.inset));
    }
    // A backdrop added at run time is widened at once.
    Element& late = stretched(page, "late");
    // No Step() follows, so the widening must happen inside the call, from the last case's inset:
    // 1080 + 2 × 1060 = 3200.
    column.AddBackdrop(late);
    EXPECT_FLOAT_EQ(late.LocalRect().width, 3200);
    // The backdrop takes taps across the whole screen, as a dialog's scrim must.
    EXPECT_EQ(ui.Drawing().HitTest({5, 300}), &background);
}

TEST_F(LayoutEffectsTest, AnArcPlacesItsChildrenSymmetricallyAndTurnsThem) {
    Element& row = Box(canvas, "row", {600, 200});
    CurvedLayout& arc = row.AddComponent<CurvedLayout>();
    for (const char* name : {"a", "b", "c"}) Box(row, name, {100, 100});
    Step(2);  // the children are gathered in the first frame's layout, placed in the next frame
    // The outer children stand 30 degrees to either side on a radius of 500, so s is 250 and c
    // about 433. The factor turns degrees into radians.
    const float s = std::sin(30 * 0.017453292f) * 500, c = std::cos(30 * 0.017453292f) * 500;
    const Element& a = *row.FindChild("a");
    EXPECT_NEAR(a.LocalPosition3().x, -s, 1e-3);
    EXPECT_NEAR(a.LocalPosition3().z, c, 1e-3);
    // The turn is opposite in sign to the side: the child at x -250 turns by +30 and the one at
    // +250 by -30.
    EXPECT_EQ(a.LocalEulerAngles(), (engine::Vec3{0, 30, 0}));
    EXPECT_EQ(row.FindChild("b")->LocalPosition3(), (engine::Vec3{0, 0, 500}));
    EXPECT_NEAR(row.FindChild("c")->LocalPosition3().x, s, 1e-3);
    EXPECT_EQ(row.FindChild("c")->LocalEulerAngles(), (engine::Vec3{0, -30, 0}));

    // Seen from the front, a turned child is narrower by the turn's cosine, and taps follow.
    const engine::Rect drawn = BoundsOf(WorldCorners(a));
    // 100 × cos 30° is about 86.6, the width left once the turned corners are projected on the
    // screen.
    EXPECT_NEAR(drawn.width, 100 * std::cos(30 * 0.017453292f), 1e-2);
    EXPECT_EQ(ui.Drawing().HitTest(CentreOf(a) + Vec2{48, 0}), nullptr);

    // One child stands in the middle; none leaves nothing to do.
    row.FindChild("a")->Destroy();
    row.FindChild("c")->Destroy();
    Step(2);
    // The middle child's place is the same alone as it was among three: angle 0, straight ahead at
    // the full radius.
    EXPECT_EQ(row.FindChild("b")->LocalPosition3(), (engine::Vec3{0, 0, 500}));
    arc.rotateItems = false;
    arc.UpdateLayout();
}

TEST_F(LayoutEffectsTest, DraggingACurvedScrollViewOpensTheArcBetween30And180Degrees) {
    Element& view = ImageBox(canvas, "view", {600, 600});
    Element& content = Box(view, "content", {600, 600});
    CurvedLayout& arc = content.AddComponent<CurvedLayout>();
    for (const char* name : {"a", "b"}) Box(content, name, {100, 100});
    CurvedScrollRect& scroll = view.AddComponent<CurvedScrollRect>();
    // The scroll view is given only the content; the arc it opens and closes is the CurvedLayout
    // on that element.
    scroll.SetContent(&content);
    Step();
    // The drag is long enough to run into the limit, so the result is exactly 30 and not a value
    // that depends on the drag's speed.
    Drag(CentreOf(view), {0, -2000}, 20);
    EXPECT_EQ(arc.angleRange, 30);
    Drag(CentreOf(view), {0, 4000}, 20);
    EXPECT_EQ(arc.angleRange, 180);
    // At 180 degrees two children stand at 90 degrees to either side, so the first is at -500 ×
    // sin 90° = -500.
    EXPECT_NEAR(content.FindChild("a")->LocalPosition3().x, -500, 1e-2);
}

}  // namespace
}  // namespace zephyl::ui
