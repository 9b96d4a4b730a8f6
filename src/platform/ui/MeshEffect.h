#pragma once

#include "platform/engine/Component.h"

namespace zephyl::ui {

class VertexBuffer;

// A component that rewrites the mesh of the graphic on its element each time
// that mesh is rebuilt (a gradient recolouring vertices, say). Only active
// effects run, in the element's component order, after the graphic's own
// PopulateMesh.
class MeshEffect : public engine::Component {
public:
    virtual void ModifyMesh(VertexBuffer& buffer) = 0;

protected:
    MeshEffect() = default;

    // Settings changed: the graphic on this element rebuilds its mesh in the
    // next Mesh stage. Code that changes an effect's settings calls this.
    void SetVerticesDirty();

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
};

}  // namespace zephyl::ui
