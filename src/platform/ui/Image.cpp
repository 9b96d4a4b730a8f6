/*
 * Builds the one quad that shows a sprite, or a plain coloured rect when there is none. A sprite
 * comes directly through SetSprite or by name through ResolveSpriteName; both ways end in
 * SetSprite, which marks the mesh dirty. PopulateMesh then takes the quad's edges from
 * GetDrawingDimensions and its texture corners from the sprite.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite_ == sprite) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetSpriteName(std::string name) {
    if (spriteName_ == name) return;
    spriteName_ = std::move(name);
    ResolveSpriteName();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserveAspect_ == preserve) return;
    preserveAspect_ = preserve;
    SetVerticesDirty();
}

void Image::ResolveSpriteName() {
    if (!GetElement().GetEngine()) return;  // resolved when the image enters the tree
    SetSprite(spriteName_.empty() ? nullptr : UiSystem::Of(*this).Sprites().Find(spriteName_));
}

Edges Image::GetDrawingDimensions(bool shouldPreserveAspect) const {
    const engine::Element& element = GetElement();
    engine::Rect r = element.LocalRect();
    if (!sprite_) return {r.x, r.y, r.x + r.width, r.y + r.height};

    const Vec2 size = sprite_->rect.Size();
    if (shouldPreserveAspect && size.x > 0 && size.y > 0 && r.width > 0 && r.height > 0) {
        const Vec2 pivot = element.Rect().pivot;
        const float spriteRatio = size.x / size.y;
        // A sprite wider in proportion than the rect keeps the full width and gives up height, and
        // the pivot shares out the spare space. A 200 by 100 sprite in a 100 by 100 rect with
        // pivot 0.5 becomes 50 high and moves up by 25.
        if (spriteRatio > r.width / r.height) {
            const float height = r.width / spriteRatio;
            r.y += (r.height - height) * pivot.y;
            r.height = height;
        } else {
            const float width = r.height * spriteRatio;
            r.x += (r.width - width) * pivot.x;
            r.width = width;
        }
    }
    // Whole pixels, halves to the even neighbour (the default rounding mode).
    const float w = std::nearbyint(size.x);
    const float h = std::nearbyint(size.y);
    // A side of half a pixel or less rounds to 0 and would divide by zero below.
    if (w <= 0 || h <= 0) return {r.x, r.y, r.x + r.width, r.y + r.height};
    const Edges& p = sprite_->padding;
    return {r.x + r.width * p.left / w, r.y + r.height * p.bottom / h,
            r.x + r.width * (w - p.right) / w, r.y + r.height * (h - p.top) / h};
}

void Image::PopulateMesh(VertexBuffer& buffer) {
    const Edges v = GetDrawingDimensions(preserveAspect_);
    const Edges uv = sprite_ ? sprite_->OuterUV() : Edges{0, 0, 1, 1};
    AddQuad(buffer, {v.left, v.bottom, v.right - v.left, v.top - v.bottom},
            {uv.left, uv.bottom, uv.right - uv.left, uv.top - uv.bottom});
}

void Image::OnCreate() {
    // A sprite set before creation wins over the stored name.
    if (!sprite_) ResolveSpriteName();
}

void Image::Describe(engine::PropertyIO& io) {
    Graphic::Describe(io);
    io.Field("sprite", spriteName_);
    io.Field("preserveAspect", preserveAspect_);
}

}  // namespace zephyl::ui
