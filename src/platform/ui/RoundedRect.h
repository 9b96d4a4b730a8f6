#pragma once

#include <string_view>

#include "platform/ui/Graphic.h"

namespace zephyl::ui {

// A filled rectangle with rounded corners, drawn as geometry (no texture), so
// buttons, cards and pills keep crisp corners at any size. With a gradient the
// colour runs from the graphic's colour at the top to `bottomColor`. A radius
// larger than half the shorter side makes a pill or a circle.
class RoundedRect : public Graphic {
public:
    static constexpr std::string_view kTypeName = "RoundedRect";

    float Radius() const { return radius_; }
    void SetRadius(float radius);
    void SetGradient(engine::Color bottomColor);

    void Describe(engine::PropertyIO& io) override;

protected:
    void PopulateMesh(VertexBuffer& buffer) override;

private:
    float radius_ = 24;
    bool gradient_ = false;
    engine::Color bottomColor_{};
};

}  // namespace zephyl::ui
