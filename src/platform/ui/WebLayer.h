#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/VertexBuffer.h"
#include "platform/ui/WebDocument.h"

namespace zephyl::ui {

class TextShaper;

// One mesh of a web view with what it is filled from: plain colour, the text shaper's glyph
// atlas, or a picture of the document.
struct WebLayer {
    enum class Fill { Solid, Glyphs, Picture };
    Fill fill = Fill::Solid;
    std::shared_ptr<const Texture> picture;
    VertexBuffer mesh;
};

// A document's painting as meshes in a view's own space (y upwards): the document's top at
// `view`'s top edge moved up by `scroll`, everything clipped to `view` (and to the document's own
// clips), text shaped through
// `shaper` (no shaper: no glyphs, as texts have none in runs that do not draw). Consecutive
// items of one fill share a layer, so the painting order holds.
std::vector<WebLayer> PaintLayers(const std::vector<WebPaintItem>& paint, engine::Rect view,
                                  float scroll, TextShaper* shaper);

}  // namespace zephyl::ui
