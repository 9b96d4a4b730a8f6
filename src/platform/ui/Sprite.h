#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/Edges.h"
#include "platform/ui/Texture.h"

namespace zephyl::ui {

// A part of a texture drawn by an image. `rect` is in texture pixels from the
// texture's bottom-left corner; `padding` is the transparent margin around the
// visible pixels that the packer trimmed away.
struct Sprite {
    std::shared_ptr<const Texture> texture;
    engine::Rect rect;
    engine::Vec2 pivot{0.5f, 0.5f};
    Edges padding;

    // Texture coordinates of the rect's corners (left, bottom, right, top);
    // the whole texture when there is none.
    Edges OuterUV() const;
};

// Sprites by the names stored views give them ("sprites/btn_close"). The
// asset loader of the renderer fills it; an unknown name leaves an image
// without a sprite (it draws its plain colour).
class SpriteLibrary {
public:
    void Add(std::string name, std::shared_ptr<const Sprite> sprite);
    std::shared_ptr<const Sprite> Find(std::string_view name) const;

private:
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;
};

}  // namespace zephyl::ui
