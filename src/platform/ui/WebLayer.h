#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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

// The pixels of a document's picture by its number (WebDocument::PicturePixels); none shows
// its placeholder.
using PicturePixels = std::function<std::shared_ptr<const Texture>(std::size_t picture)>;

// A document's painting as meshes in a view's own space (y upwards): the document's top at
// `view`'s top edge moved up by `scroll`, everything clipped to `view` (and to the document's own
// clips), text shaped through `shaper` (no shaper: no glyphs, as texts have none in runs that do
// not draw), pictures filled from `pixels` (none: placeholders). Consecutive items of one fill
// share a layer, so the painting order holds.
std::vector<WebLayer> PaintLayers(const std::vector<WebPaintItem>& paint, engine::Rect view,
                                  float scroll, TextShaper* shaper,
                                  const PicturePixels& pixels = {});

// Where a document's painting lies, a stretch of items at a time (from the top of the first of
// them to the bottom of the lowest, in the document's units), so that painting the part a view
// shows passes over the stretches it does not: a long document costs what is on the screen.
struct PaintIndex {
    struct Stretch {
        std::size_t begin = 0;
        std::size_t end = 0;
        float top = 0;
        float bottom = 0;
        // The last clip among the stretch's items, which holds for those after it.
        std::optional<std::size_t> lastClip;
    };
    std::vector<Stretch> stretches;
    std::size_t items = 0;  // how many items it was made for
};
PaintIndex IndexPaint(const std::vector<WebPaintItem>& paint);
// The same painting as PaintLayers, through the index of that painting.
std::vector<WebLayer> PaintLayers(const std::vector<WebPaintItem>& paint, const PaintIndex& index,
                                  engine::Rect view, float scroll, TextShaper* shaper,
                                  const PicturePixels& pixels = {});

}  // namespace zephyl::ui
