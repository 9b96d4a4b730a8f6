#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace zephyl::ui {

// Draws a sprite stretched over the element's rect, tinted by the colour; with
// no sprite it draws the plain colour.
class Image : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Image";

    const std::shared_ptr<const Sprite>& GetSprite() const { return sprite_; }
    // A sprite made at run time (a downloaded cover, say). It is not part of
    // the stored description: a copy of the element shows the named sprite.
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // The stored view's sprite, looked up by name in the sprite library.
    const std::string& GetSpriteName() const { return spriteName_; }
    void SetSpriteName(std::string name);

    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);

    // Where the sprite's visible pixels are drawn in the element's own space,
    // as edges (left, bottom, right, top): the rect, fitted to the sprite's
    // aspect ratio when asked to, less the sprite's transparent margins in
    // proportion to the sprite's size in whole pixels.
    Edges GetDrawingDimensions(bool shouldPreserveAspect) const;

    void Describe(engine::PropertyIO& io) override;

protected:
    void PopulateMesh(VertexBuffer& buffer) override;
    void OnCreate() override;

private:
    void ResolveSpriteName();

    std::string spriteName_;
    std::shared_ptr<const Sprite> sprite_;
    bool preserveAspect_ = false;
};

}  // namespace zephyl::ui
