/*
 * Checks how a graphic's mesh is made: the graphic fills the buffer, then its enabled effects
 * change it, and this happens again only when something it depends on has changed. Small
 * subclasses of the effect, image and text shaper count runs, replace the shape or record what
 * they were asked for. Tests change a property, call Step() and read the graphic's Mesh().
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::ui {
namespace {

using engine::Color;
using engine::Element;
using testing_support::UiFixture;

// Paints vertices below y = 0 black, and counts its runs.
class DarkenBottom : public MeshEffect {
public:
    int runs = 0;
    void ModifyMesh(VertexBuffer& buffer) override {
        ++runs;
        for (std::size_t i = 0; i < buffer.VertexCount(); ++i) {
            // The vertex is a copy, so it has to be written back with SetVertex() for the change
            // to reach the mesh.
            UIVertex v = buffer.GetVertex(i);
            if (v.position.y < 0) v.color = {0, 0, 0, 255};
            buffer.SetVertex(i, v);
        }
    }
};

// An image that replaces its own mesh with one triangle.
class TriangleImage : public Image {
protected:
    void PopulateMesh(VertexBuffer& buffer) override {
        // The base method isn't called, so these three vertices are the whole mesh and not an
        // addition to the usual four.
        buffer.AddVertex({0, 0}, GetColor(), {0, 0});
        buffer.AddVertex({1, 0}, GetColor(), {1, 0});
        buffer.AddVertex({0, 1}, GetColor(), {0, 1});
        buffer.AddTriangle(0, 1, 2);
    }
};

class MeshTest : public UiFixture {};

TEST_F(MeshTest, RebuildRunsTheGraphicThenItsActiveEffects) {
    Element& e = Box(canvas, "e", {200, 100});
    Image& image = e.AddComponent<Image>();
    image.SetColor({255, 0, 0, 255});
    auto& effect = e.AddComponent<DarkenBottom>();
    Step();
    // The same reference is read after each later rebuild, so the image has to refill its buffer
    // rather than swap it for another.
    const VertexBuffer& mesh = image.Mesh();
    ASSERT_EQ(mesh.VertexCount(), 4u);
    EXPECT_EQ(mesh.TriangleCount(), 2u);
    EXPECT_EQ(mesh.GetVertex(0).position, (Vec2{-100, -50}));
    // Vertex 0 is the bottom-left corner and vertex 1 is above y 0. Black on the first and red on
    // the second shows that the effect ran after the image had coloured both.
    EXPECT_EQ(mesh.GetVertex(0).color, (Color{0, 0, 0, 255}));
    EXPECT_EQ(mesh.GetVertex(1).color, (Color{255, 0, 0, 255}));
    EXPECT_EQ(mesh.GetVertex(2).uv, (Vec2{1, 1}));

    Step(3);  // nothing changed: no rebuild
    EXPECT_EQ(effect.runs, 1);
    e.Parent()->SetSizeDelta({0, 0});  // not its own rect: still the same mesh
    Step();
    EXPECT_EQ(effect.runs, 1);
    e.SetSizeDelta({200, 300});  // its rect changed
    Step();
    EXPECT_EQ(effect.runs, 2);
    EXPECT_EQ(mesh.GetVertex(0).position, (Vec2{-100, -150}));

    effect.SetEnabled(false);  // an effect going off rebuilds without it
    Step();
    EXPECT_EQ(effect.runs, 2);
    // Red again: the mesh was filled afresh, so nothing the effect wrote earlier is left in it.
    EXPECT_EQ(mesh.GetVertex(0).color, (Color{255, 0, 0, 255}));
}

TEST_F(MeshTest, AGraphicMayReplaceItsOwnMeshAndEffectsStillRun) {
    Element& e = Box(canvas, "e", {200, 100});
    auto& image = e.AddComponent<TriangleImage>();
    auto& effect = e.AddComponent<DarkenBottom>();
    Step();
    EXPECT_EQ(image.Mesh().VertexCount(), 3u);
    EXPECT_EQ(effect.runs, 1);
}

TEST_F(MeshTest, SpriteMarginsAndTextureRectShapeTheImageQuad) {
    auto texture = std::make_shared<Texture>(Texture{200, 100, {}});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = texture;
    sprite->rect = {100, 0, 100, 50};
    // The order is left, bottom, right, top, in the sprite's own pixels.
    sprite->padding = {10, 5, 20, 0};  // trimmed transparent margins
    Element& e = Box(canvas, "e", {200, 100});
    Image& image = e.AddComponent<Image>();
    image.SetSprite(sprite);
    // The 100 × 50 sprite is drawn at twice its size, so its margins double: -100 + 20, -50 + 10,
    // 100 - 40 and 50 - 0.
    EXPECT_EQ(image.GetDrawingDimensions(false), (Edges{-80, -40, 60, 50}));
    // The sprite's rect as fractions of the 200 × 100 texture: x from 100 to 200 and y from 0 to
    // 50.
    EXPECT_EQ(sprite->OuterUV(), (Edges{0.5f, 0, 1, 0.5f}));
    // Fitted to the sprite's 2:1 aspect inside a square rect, about the pivot.
    e.SetSizeDelta({100, 100});
    // The fitted area is 100 × 50, the sprite's own size, so the margins apply unscaled: -50 + 10,
    // -25 + 5, 50 - 20 and 25 - 0.
    EXPECT_EQ(image.GetDrawingDimensions(true), (Edges{-40, -20, 30, 25}));

    // Registered before the name is set, so the lookup finds it and the image holds the very same
    // shared sprite.
    ui.Sprites().Add("sprites/named", sprite);
    Image& named = Box(canvas, "n", {10, 10}).AddComponent<Image>();
    named.SetSpriteName("sprites/named");
    EXPECT_EQ(named.GetSprite(), sprite);
}

// Records what a text asked of the font library.
class RecordingShaper : public TextShaper {
public:
    std::vector<TextRun> runs;
    Coverage Shape(const Request& request, VertexBuffer& out) override {
        // Copied, so the runs can still be read after the request is gone. At least one run is
        // needed, since the first one's colour is used for the single vertex that marks the text
        // as shaped.
        runs = request.runs;
        out.AddVertex({0, 0}, request.runs.front().color, {0, 0});
        return Coverage::AllLines;
    }
    std::vector<CaretStop> CaretStops(const Request&, std::size_t, std::size_t) override {
        return {};
    }
};

TEST_F(MeshTest, TextMeshComesFromTheShaper) {
    Text& text = Box(canvas, "t", {200, 50}).AddComponent<Text>();
    text.SetText("a<color=#FF0000>b</color>");
    Step();
    EXPECT_EQ(text.Mesh().VertexCount(), 0u);  // headless: no font library
    RecordingShaper shaper;
    ui.SetTextShaper(&shaper);
    // The text itself wasn't changed: a new shaper is enough to have its mesh built again. The
    // colour tag splits the text into two runs.
    Step();
    EXPECT_EQ(shaper.runs.size(), 2u);
    EXPECT_EQ(text.Mesh().VertexCount(), 1u);
    // The shaper is a local that goes before the fixture does, so the UI must let go of its
    // pointer first.
    ui.SetTextShaper(nullptr);
}

}  // namespace
}  // namespace zephyl::ui
