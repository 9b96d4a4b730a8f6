/*
 * Turns the paint items of a laid-out document into triangle meshes for the part on show. One
 * Painter visits the items in painting order, moves each rect into the view's space, cuts it to
 * the clip in force and adds it to the last layer or a new one. The clip and the layers carry over
 * from item to item, so the order of visits matters. IndexPaint notes beforehand how far down the
 * document each stretch of items reaches, and the indexed PaintLayers uses that to pass over
 * stretches out of view.
 */
#include "platform/ui/WebLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "platform/ui/TextShaper.h"

namespace zephyl::ui {

namespace {

// How far an italic glyph's top leans right, as a share of its height.
constexpr float kItalicSlant = 0.2f;
// Corners around a marker's outer edge; its hole has as many.
constexpr int kMarkerSegments = 16;
// Where a picture is still to come, has been let go of, or cannot be had.
constexpr engine::Color kPicturePlaceholder{0xE4, 0xE4, 0xEE, 0xFF};

// Rects that do not meet give a width or height of 0, never a negative one, so callers need only
// test for an empty result.
engine::Rect Intersect(engine::Rect a, engine::Rect b) {
    const float left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y, b.y), top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// Rects that merely share an edge do not overlap.
bool Overlaps(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Must be passed to std::visit as the same object for a whole painting, since its clip and layers
// build up between calls.
class Painter {
public:
    Painter(engine::Rect view, float scroll, TextShaper* shaper, const PicturePixels& pixels)
        : view_(view), clip_(view), scroll_(scroll), shaper_(shaper), pixels_(pixels) {}

    // Replaces the clip before it rather than narrowing it: only the view is intersected, so a
    // nested clip has to arrive already cut to the ones around it.
    void operator()(const WebClip& clip) {
        clip_ = clip.rect ? Intersect(ToView(*clip.rect), view_) : view_;
    }

    void operator()(const WebBox& box) {
        AddClippedQuad(Layer(WebLayer::Fill::Solid), ToView(box.rect), {}, box.color, clip_);
    }

    // Leaves before asking for a layer when nothing would show, so words out of sight do not split
    // the layers around them.
    void operator()(const WebWords& words) {
        const engine::Rect at = ToView(words.rect);
        if (!shaper_ || !Overlaps(at, clip_)) return;
        VertexBuffer shaped;
        const std::vector<TextRun> runs{{std::string(words.Text()), words.color}};
        // The document has placed the words already: the rect is wide enough never to break them.
        TextShaper::Request request{
            runs, words.fontSize, Alignment::UpperLeft, {at.x, at.y, 1e6f, at.height}};
        request.letterSpacing = words.letterSpacing;
        shaper_->Shape(request, shaped);
        VertexBuffer& mesh = Layer(WebLayer::Fill::Glyphs).mesh;
        const float slant = words.italic ? kItalicSlant : 0;
        // A quarter of the line box up from its bottom stands for the baseline, about which
        // italics lean. For a box 20 high with its bottom at 100 it is 105: a corner at 115 moves
        // 2 right, one at 100 moves 1 left.
        const float baseline = at.y + at.height / 4;
        const float bold = words.bold ? SyntheticBoldOffset(words.fontSize) : 0;
        // The shaper adds one quad of four corners per glyph, from its bottom-left corner round.
        for (std::size_t i = 0; i + 3 < shaped.VertexCount(); i += 4) {
            // Corners i and i + 2 are opposite ones, enough to rebuild the glyph's upright rect
            // and its texture rect for clipping.
            const UIVertex& low = shaped.GetVertex(i);
            const UIVertex& high = shaped.GetVertex(i + 2);
            const engine::Rect quad{low.position.x, low.position.y,
                                    high.position.x - low.position.x,
                                    high.position.y - low.position.y};
            const engine::Rect uv{low.uv.x, low.uv.y, high.uv.x - low.uv.x, high.uv.y - low.uv.y};
            AddClippedQuad(mesh, quad, uv, low.color, clip_, slant, baseline);
            // The second copy is clipped on its own after the shift, so it too stops at the clip's
            // edge.
            if (bold > 0)
                AddClippedQuad(mesh, {quad.x + bold, quad.y, quad.width, quad.height}, uv,
                               low.color, clip_, slant, baseline);
        }
    }

    void operator()(const WebMarker& marker) {
        const engine::Rect at = ToView(marker.rect);
        if (!Overlaps(at, clip_)) return;
        WebLayer& layer = Layer(WebLayer::Fill::Solid);
        if (marker.shape == WebMarker::Shape::Square) {
            AddClippedQuad(layer, at, {}, marker.color, clip_);
            return;
        }
        const float radius = std::min(at.width, at.height) / 2;
        // The ring is a third of the radius thick but at least 1 unit: radius 6 leaves a hole of
        // 4, radius 2 a hole of 1, and radius 1 or less none, which draws a disc.
        const float hole = marker.shape == WebMarker::Shape::Circle
                               ? std::max(0.0f, radius - std::max(1.0f, radius / 3))
                               : 0;
        AddRing(layer.mesh, at.Center(), radius, hole, marker.color);
    }

    void operator()(const WebPicture& picture) {
        const engine::Rect clip = Intersect(ToView(picture.clip), clip_);
        // Calling an empty std::function throws, so it is tested first; no function and no pixels
        // both end in the placeholder.
        std::shared_ptr<const Texture> pixels = pixels_ ? pixels_(picture.picture) : nullptr;
        if (!pixels) {
            AddClippedQuad(Layer(WebLayer::Fill::Solid), ToView(picture.rect), {},
                           kPicturePlaceholder, clip);
            return;
        }
        AddClippedQuad(Layer(WebLayer::Fill::Picture, std::move(pixels)), ToView(picture.rect),
                       {0, 0, 1, 1}, {255, 255, 255, 255}, clip);
    }

    std::vector<WebLayer> Take() { return std::move(layers_); }

private:
    // Document space (y down from its top, scrolled) to the view's space (y up).
    engine::Rect ToView(const engine::Rect& r) const {
        // The result's y is the rect's bottom edge. With a view at y 0 and 600 high, scrolled by
        // 100, a rect at 150 that is 20 high lands at 600 - 50 - 20 = 530.
        return {view_.x + r.x, view_.y + view_.height - (r.y - scroll_) - r.height, r.width,
                r.height};
    }

    // Looks at the last layer only: joining an earlier one of the same fill would draw the item
    // beneath what came between. The reference holds until the next call, which may grow the
    // vector.
    WebLayer& Layer(WebLayer::Fill fill, const std::shared_ptr<const Texture>& picture = nullptr) {
        if (layers_.empty() || layers_.back().fill != fill || layers_.back().picture != picture)
            layers_.push_back({fill, picture, {}});
        return layers_.back();
    }

    static void AddClippedQuad(WebLayer& layer, engine::Rect quad, engine::Rect uv,
                               engine::Color color, engine::Rect clip) {
        AddClippedQuad(layer.mesh, quad, uv, color, clip, 0, 0);
    }

    // Adds the part of `quad` inside `clip`, its texture corners cut in proportion; `slant`
    // leans each corner right by that share of its height above `baseline`.
    static void AddClippedQuad(VertexBuffer& mesh, engine::Rect quad, engine::Rect uv,
                               engine::Color color, engine::Rect clip, float slant,
                               float baseline) {
        const engine::Rect part = Intersect(quad, clip);
        // Also keeps the divisions below from dividing by zero, as a quad without width or height
        // has an empty part.
        if (part.width <= 0 || part.height <= 0) return;
        // A quad at x 10 and 40 wide, cut on the left at 20, starts a quarter of the way into its
        // texture rect.
        auto u = [&](float x) { return uv.x + (x - quad.x) / quad.width * uv.width; };
        auto v = [&](float y) { return uv.y + (y - quad.y) / quad.height * uv.height; };
        // Moves positions only; the texture coordinates are taken from the upright quad, so the
        // glyph shears with its image.
        auto lean = [&](float y) { return (y - baseline) * slant; };
        const float left = part.x, right = part.x + part.width;
        const float bottom = part.y, top = part.y + part.height;
        // Taken before the corners are added, and the triangles come after them, because
        // AddTriangle throws for a vertex that does not exist yet.
        const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
        mesh.AddVertex({left + lean(bottom), bottom}, color, {u(left), v(bottom)});
        mesh.AddVertex({left + lean(top), top}, color, {u(left), v(top)});
        mesh.AddVertex({right + lean(top), top}, color, {u(right), v(top)});
        mesh.AddVertex({right + lean(bottom), bottom}, color, {u(right), v(bottom)});
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first + 2, first + 3, first);
    }

    // A disc (hole 0) or a ring around `centre`; corners outside the clip are pulled onto its
    // edge, which keeps a marker half out of it inside it.
    void AddRing(VertexBuffer& mesh, engine::Vec2 centre, float radius, float hole,
                 engine::Color color) const {
        auto clamped = [&](float angle, float r) {
            return engine::Vec2{
                std::clamp(centre.x + r * std::cos(angle), clip_.x, clip_.x + clip_.width),
                std::clamp(centre.y + r * std::sin(angle), clip_.y, clip_.y + clip_.height)};
        };
        // Corners alternate outer, inner, so segment i has them at first + 2i and first + 2i + 1.
        const auto first = static_cast<std::uint32_t>(mesh.VertexCount());
        for (int i = 0; i < kMarkerSegments; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) /
                                static_cast<float>(kMarkerSegments);
            mesh.AddVertex(clamped(angle, radius), color, {});
            mesh.AddVertex(clamped(angle, hole), color, {});
        }
        for (std::uint32_t i = 0; i < kMarkerSegments; ++i) {
            const std::uint32_t outer = first + 2 * i, inner = outer + 1;
            // The remainder joins the last segment back to the first.
            const std::uint32_t nextOuter = first + 2 * ((i + 1) % kMarkerSegments);
            mesh.AddTriangle(outer, nextOuter, inner);
            // Without a hole the inner corners coincide at the centre and this triangle would have
            // no area.
            if (hole > 0) mesh.AddTriangle(inner, nextOuter, nextOuter + 1);
        }
    }

    engine::Rect view_;
    engine::Rect clip_;  // the view, or the part of it an overflow clip leaves
    float scroll_;
    TextShaper* shaper_;
    // Held by reference, so the caller's function must outlive the painter.
    const PicturePixels& pixels_;
    std::vector<WebLayer> layers_;
};

}  // namespace

std::vector<WebLayer> PaintLayers(const std::vector<WebPaintItem>& paint, engine::Rect view,
                                  float scroll, TextShaper* shaper, const PicturePixels& pixels) {
    Painter painter(view, scroll, shaper, pixels);
    for (const WebPaintItem& item : paint) std::visit(painter, item);
    return painter.Take();
}

namespace {

// Items per stretch of the index: 1000 items make three full stretches and one of 232.
constexpr std::size_t kStretch = 256;

// The item's extent down the document; none for a clip, which has none of its own.
std::optional<std::pair<float, float>> ExtentOf(const WebPaintItem& item) {
    return std::visit(
        [](const auto& painted) -> std::optional<std::pair<float, float>> {
            // Has to be decided at compile time: a clip's rect is optional and has no y to read in
            // the other branch.
            if constexpr (std::is_same_v<std::decay_t<decltype(painted)>, WebClip>) {
                return std::nullopt;
            } else {
                return std::pair{painted.rect.y, painted.rect.y + painted.rect.height};
            }
        },
        item);
}

}  // namespace

PaintIndex IndexPaint(const std::vector<WebPaintItem>& paint) {
    PaintIndex index;
    index.items = paint.size();
    for (std::size_t begin = 0; begin < paint.size(); begin += kStretch) {
        PaintIndex::Stretch stretch;
        stretch.begin = begin;
        stretch.end = std::min(paint.size(), begin + kStretch);
        bool any = false;
        for (std::size_t i = stretch.begin; i < stretch.end; ++i) {
            const std::optional<std::pair<float, float>> extent = ExtentOf(paint[i]);
            if (!extent) {
                // Later clips overwrite earlier ones, which is enough because each clip replaces
                // the one before it entirely.
                stretch.lastClip = i;
                continue;
            }
            stretch.top = any ? std::min(stretch.top, extent->first) : extent->first;
            stretch.bottom = any ? std::max(stretch.bottom, extent->second) : extent->second;
            any = true;
        }
        // With top left at 0 this gives a bottom of -1, which fails the visibility test for any
        // scroll from 0 up; a bottom of 0 would pass it at the top of the document.
        if (!any) stretch.bottom = stretch.top - 1;  // shows nothing
        index.stretches.push_back(stretch);
    }
    return index;
}

std::vector<WebLayer> PaintLayers(const std::vector<WebPaintItem>& paint, const PaintIndex& index,
                                  engine::Rect view, float scroll, TextShaper* shaper,
                                  const PicturePixels& pixels) {
    // Only the number of items is compared, so the index must be made again whenever the painting
    // changes, even if the count stays the same.
    if (index.items != paint.size()) return PaintLayers(paint, view, scroll, shaper, pixels);
    Painter painter(view, scroll, shaper, pixels);
    for (const PaintIndex::Stretch& stretch : index.stretches) {
        // Scroll and extents are both in document units, y downwards: scrolled to 1000 in a view
        // 600 high, a stretch counts if it reaches 1000 or below and starts at 1600 or above.
        if (stretch.bottom >= scroll && stretch.top <= scroll + view.height) {
            for (std::size_t i = stretch.begin; i < stretch.end; ++i) std::visit(painter, paint[i]);
        } else if (stretch.lastClip) {
            // Without this, the next visible stretch would be drawn under a clip that had already
            // ended or been replaced.
            std::visit(painter, paint[*stretch.lastClip]);
        }
    }
    return painter.Take();
}

}  // namespace zephyl::ui
