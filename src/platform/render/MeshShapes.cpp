/*
 * Tests and measures meshes so that a caller can replace triangles with rectangle fills. Colour
 * tests look at vertices alone, and shape tests compare coordinates exactly, so a slightly turned
 * shape is refused. IsPlainQuad() has to accept a mesh before PixelsOf() is used on it;
 * HalvesOfRectangle() works on vertices already placed in the window, and its corners go to
 * PixelsBetween().
 */
#include "platform/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

namespace zephyl::render {

bool EveryVertexOpaque(const ui::VertexBuffer& mesh) {
    for (const ui::UIVertex& v : mesh.Vertices())
        if (v.color.a != 255) return false;
    return true;
}

bool NoVertexVisible(const ui::VertexBuffer& mesh) {
    for (const ui::UIVertex& v : mesh.Vertices())
        if (v.color.a != 0) return false;
    return true;
}

// Adding 127 rounds to the nearest value: 100 at alpha 128 over 200 gives (12800 + 25400 + 127) /
// 255 = 150. The alpha of `below` affects only the resulting alpha, not the colour mix.
engine::Color Over(engine::Color top, engine::Color below) {
    const auto mix = [&](int t, int b) {
        return static_cast<std::uint8_t>((t * top.a + b * (255 - top.a) + 127) / 255);
    };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b),
            static_cast<std::uint8_t>(top.a + (below.a * (255 - top.a) + 127) / 255)};
}

bool IsPlainQuad(const ui::VertexBuffer& mesh, const ui::Affine2D& world) {
    const std::vector<ui::UIVertex>& v = mesh.Vertices();
    // Comes first, because the tests below index four vertices and two triangles.
    if (v.size() != 4 || mesh.TriangleCount() != 2) return false;
    if (world.b != 0 || world.c != 0 || world.a <= 0 || world.d <= 0) return false;
    const auto& t = mesh.Triangles();
    const bool quadOrder = t[0][0] == 0 && t[0][1] == 1 && t[0][2] == 2 && t[1][0] == 2 &&
                           t[1][1] == 3 && t[1][2] == 0;
    return quadOrder && v[0].position.x == v[1].position.x && v[2].position.x == v[3].position.x &&
           v[0].position.y == v[3].position.y && v[1].position.y == v[2].position.y &&
           v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color;
}

// Right and bottom are exclusive: 10.4 to 20.9 covers pixels 10 to 19. Rectangles sharing an edge
// floor it to the same pixel, so they neither overlap nor leave a gap. Both corners within one
// pixel column give a width of 0.
SDL_Rect PixelsBetween(SDL_FPoint a, SDL_FPoint b) {
    const int left = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int right = static_cast<int>(std::floor(std::max(a.x, b.x)));
    const int top = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int bottom = static_cast<int>(std::floor(std::max(a.y, b.y)));
    return {left, top, right - left, bottom - top};
}

SDL_FPoint WindowPoint(const ui::Affine2D& world, engine::Vec2 p, engine::Vec2 screenSize) {
    const engine::Vec2 q = world.Apply(p);
    return {q.x, screenSize.y - q.y};
}

// Reads vertices 0 and 2, which are opposite corners in the order IsPlainQuad() demands.
SDL_Rect PixelsOf(const ui::VertexBuffer& mesh, const ui::Affine2D& world,
                  engine::Vec2 screenSize) {
    return PixelsBetween(WindowPoint(world, mesh.Vertices()[0].position, screenSize),
                         WindowPoint(world, mesh.Vertices()[2].position, screenSize));
}

// True for an empty mesh, so check for vertices before reading the first one's colour.
bool EveryVertexOneColour(const ui::VertexBuffer& mesh) {
    const std::vector<ui::UIVertex>& v = mesh.Vertices();
    for (const ui::UIVertex& vertex : v)
        if (!(vertex.color == v.front().color)) return false;
    return true;
}

// Corners are matched by index, not position: {0, 1, 2} and {2, 3, 0} share 0 and 2 and own 1 and
// 3. With a diagonal from (0, 0) to (10, 5), the own corners must be (0, 5) and (10, 0), in either
// order. Use `a` and `b` only after a true result, since they can also be written before a false
// one.
bool HalvesOfRectangle(const std::array<std::uint32_t, 3>& first,
                       const std::array<std::uint32_t, 3>& second,
                       const std::vector<SDL_Vertex>& vertices, SDL_FPoint& a, SDL_FPoint& b) {
    std::uint32_t shared[2];
    int sharedCount = 0;
    std::uint32_t own[2];
    int ownCount = 0;
    for (std::uint32_t i : first) {
        const bool inSecond = i == second[0] || i == second[1] || i == second[2];
        if (inSecond && sharedCount < 2) shared[sharedCount++] = i;
        if (!inSecond && ownCount < 1) own[ownCount++] = i;
    }
    for (std::uint32_t i : second)
        if (i != first[0] && i != first[1] && i != first[2] && ownCount < 2) own[ownCount++] = i;
    if (sharedCount != 2 || ownCount != 2) return false;
    const SDL_FPoint p = vertices[shared[0]].position, q = vertices[shared[1]].position;
    const SDL_FPoint r = vertices[own[0]].position, s = vertices[own[1]].position;
    // The shared edge is the diagonal; the other two corners lie on its ends' lines.
    if (p.x == q.x || p.y == q.y) return false;
    const bool rectangle = (r.x == p.x && r.y == q.y && s.x == q.x && s.y == p.y) ||
                           (r.x == q.x && r.y == p.y && s.x == p.x && s.y == q.y);
    a = p;
    b = q;
    return rectangle;
}

}  // namespace zephyl::render
