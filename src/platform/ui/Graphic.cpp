/*
 * Builds a graphic's mesh and keeps it until something it depends on changes. Setters and OnEnable
 * mark it dirty, RebuildMeshIfNeeded decides whether to act, and RebuildMesh runs the graphic's
 * own drawing, then the effects, then the tint. The revision rises with each rebuild.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

void Graphic::SetColor(engine::Color color) {
    if (color_ == color) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetTint(engine::Color tint) {
    if (tint_ == tint) return;
    tint_ = tint;
    SetVerticesDirty();
}

namespace {

// The product is computed as int, so it cannot overflow, and the division rounds down: 200 by 128
// gives 100, while 255 leaves a channel unchanged.
std::uint8_t Scaled(std::uint8_t channel, std::uint8_t by) {
    return static_cast<std::uint8_t>(channel * by / 255);
}

void ApplyTint(VertexBuffer& mesh, engine::Color tint) {
    if (tint == engine::Color{}) return;
    for (std::size_t i = 0; i < mesh.VertexCount(); ++i) {
        UIVertex vertex = mesh.GetVertex(i);
        vertex.color = {Scaled(vertex.color.r, tint.r), Scaled(vertex.color.g, tint.g),
                        Scaled(vertex.color.b, tint.b), Scaled(vertex.color.a, tint.a)};
        mesh.SetVertex(i, vertex);
    }
}

}  // namespace

void Graphic::SetVerticesDirty() {
    dirty_ = true;
    // Without an engine the flag alone is kept, and the mesh is rebuilt once the Mesh stage
    // reaches it.
    if (engine::Engine* engine = GetElement().GetEngine()) engine->MarkChanged();
}

void Graphic::RebuildMeshIfNeeded() {
    // An inactive graphic stays dirty, so its pending change is not lost.
    if (!IsActive()) return;
    if (dirty_ || GetElement().LocalRect() != builtRect_ || ShowsBeyondMesh()) RebuildMesh();
}

void Graphic::RebuildMesh() {
    engine::Element& element = GetElement();
    engine::Engine& engine = GetEngine();
    // Cleared before the mesh is filled, so a change made during PopulateMesh or an effect marks
    // it dirty again for the next stage.
    dirty_ = false;
    builtRect_ = element.LocalRect();
    mesh_.Clear();
    engine.Contain(*this, "PopulateMesh", [this] { PopulateMesh(mesh_); });
    // Effects may add components; index loops keep that safe.
    for (std::size_t i = 0; i < element.Components().size(); ++i) {
        auto* effect = dynamic_cast<MeshEffect*>(element.Components()[i].get());
        if (!effect || !effect->IsActive()) continue;
        engine.Contain(*effect, "ModifyMesh", [&] { effect->ModifyMesh(mesh_); });
    }
    // Comes last so that effects which replace vertex colours, such as Gradient, are still tinted.
    ApplyTint(mesh_, tint_);
    ++meshRevision_;
    engine.MarkChanged();
}

void Graphic::PopulateMesh(VertexBuffer& buffer) {
    AddQuad(buffer, GetElement().LocalRect(), {0, 0, 1, 1});
}

void Graphic::AddQuad(VertexBuffer& buffer, engine::Rect r, engine::Rect uv) const {
    AddQuad(buffer, r, uv, color_);
}

void Graphic::AddQuad(VertexBuffer& buffer, engine::Rect r, engine::Rect uv, engine::Color color) {
    // Indices count from the vertices already present: in a buffer holding 4, the quad takes 4 to
    // 7 with triangles 4, 5, 6 and 6, 7, 4.
    const auto first = static_cast<std::uint32_t>(buffer.VertexCount());
    buffer.AddVertex({r.x, r.y}, color, {uv.x, uv.y});
    buffer.AddVertex({r.x, r.y + r.height}, color, {uv.x, uv.y + uv.height});
    buffer.AddVertex({r.x + r.width, r.y + r.height}, color, {uv.x + uv.width, uv.y + uv.height});
    buffer.AddVertex({r.x + r.width, r.y}, color, {uv.x + uv.width, uv.y});
    buffer.AddTriangle(first, first + 1, first + 2);
    buffer.AddTriangle(first + 2, first + 3, first);
}

void Graphic::Describe(engine::PropertyIO& io) {
    io.Field("color", color_);
    io.Field("raycastTarget", raycastTarget_);
}

void Graphic::OnEnable() {
    UiSystem::Of(*this).Graphics().Add(this);
    // Setters reach the mesh only through this flag, so enabling sets it to force a fresh build.
    SetVerticesDirty();
}

void Graphic::OnDisable() { UiSystem::Of(*this).Graphics().Remove(this); }

}  // namespace zephyl::ui
