#pragma once

#include <cstdint>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/ui/VertexBuffer.h"

namespace zephyl::ui {

// Base of everything that draws: a colour, whether it takes pointer hits, and
// a mesh that is rebuilt in the Mesh stage whenever the graphic's state or its
// rect changed. Rebuilding runs PopulateMesh, then every active mesh effect on
// the same element in component order.
class Graphic : public engine::Component {
public:
    // What a reference to any graphic (a control's target graphic) is called in messages.
    static constexpr std::string_view kTypeName = "Graphic";

    engine::Color GetColor() const { return color_; }
    void SetColor(engine::Color color);
    // A multiplier over the finished mesh's colours that a control sets for its state (a
    // pressed button darkens its graphic), kept apart from the colour the app sets.
    engine::Color GetTint() const { return tint_; }
    void SetTint(engine::Color tint);
    // Only graphics that are raycast targets take taps and presses.
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    const VertexBuffer& Mesh() const { return mesh_; }
    // Counts rebuilds, so a renderer knows when to upload the mesh again.
    std::uint64_t MeshRevision() const { return meshRevision_; }

    // Something the mesh depends on changed: it is rebuilt in the next Mesh stage.
    void SetVerticesDirty();
    // Rebuilds when the mesh is out of date (also when the rect moved, or the view past what the
    // mesh holds); called by the Mesh stage.
    void RebuildMeshIfNeeded();
    // Rebuilds now.
    void RebuildMesh();

    void Describe(engine::PropertyIO& io) override;

protected:
    Graphic() = default;

    // Fills the freshly cleared buffer with this graphic's own mesh, in the
    // element's own space. The default is the element's rect in the colour.
    virtual void PopulateMesh(VertexBuffer& buffer);
    // A graphic whose mesh holds only what could be seen when it was built (a long text's lines
    // near the view) answers whether what can be seen now reaches past that; asked every frame.
    virtual bool ShowsBeyondMesh() const { return false; }
    // Adds the rectangle (left, bottom)–(right, top) with the given texture
    // corners as two triangles.
    void AddQuad(VertexBuffer& buffer, engine::Rect rect, engine::Rect uv) const;
    // The same in a colour of its own.
    static void AddQuad(VertexBuffer& buffer, engine::Rect rect, engine::Rect uv,
                        engine::Color color);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color color_{};
    engine::Color tint_{};
    bool raycastTarget_ = true;
    bool dirty_ = true;
    engine::Rect builtRect_{};
    VertexBuffer mesh_;
    std::uint64_t meshRevision_ = 0;
};

}  // namespace zephyl::ui
