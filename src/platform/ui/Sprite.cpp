/*
 * Turns a sprite's pixel rectangle into texture coordinates and keeps sprites by name.
 */
#include "platform/ui/Sprite.h"

namespace zephyl::ui {

Edges Sprite::OuterUV() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    const auto w = static_cast<float>(texture->width);
    const auto h = static_cast<float>(texture->height);
    // In a 256 pixel wide texture, x 64 and width 64 give 0.25 and 0.5.
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

void SpriteLibrary::Add(std::string name, std::shared_ptr<const Sprite> sprite) {
    // Adding a name again replaces its sprite.
    sprites_[std::move(name)] = std::move(sprite);
}

std::shared_ptr<const Sprite> SpriteLibrary::Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : it->second;
}

}  // namespace zephyl::ui
