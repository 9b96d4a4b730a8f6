/*
 * Evaluates a piecewise linear curve and converts its keys to and from text. The search in
 * Evaluate() relies on ascending keys, so both ways of setting them, the constructor and
 * Describe(), check the order first.
 */
#include "platform/ui/Curve.h"

#include <sstream>
#include <stdexcept>

#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

namespace {

// Equal times pass, which allows a step: between the outer keys, the shared time itself gives the
// earlier key's value and later times run on from the later key.
bool InOrder(const std::vector<engine::Vec2>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (keys[i].x < keys[i - 1].x) return false;
    return true;
}

}  // namespace

Curve::Curve(std::vector<engine::Vec2> keys) : keys_(std::move(keys)) {
    if (!InOrder(keys_)) throw std::invalid_argument("curve keys must be in ascending time");
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().x) return keys_.front().y;
    if (time >= keys_.back().x) return keys_.back().y;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const engine::Vec2 a = keys_[i - 1], b = keys_[i];
        // Between keys (0.5, 0.2) and (1, 1), time 0.75 gives 0.2 + 0.8 * 0.25 / 0.5 = 0.6.
        if (time <= b.x) return b.x == a.x ? b.y : a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x);
    }
    return keys_.back().y;
}

void Curve::Describe(engine::PropertyIO& io, std::string_view name) {
    std::vector<std::string> texts;
    for (const engine::Vec2& key : keys_) {
        std::ostringstream text;
        text << key.x << ' ' << key.y;
        texts.push_back(text.str());
    }
    io.Field(name, texts);
    // Parsed into a separate list, so a bad key or order throws with the curve still unchanged.
    std::vector<engine::Vec2> keys;
    for (const std::string& text : texts) {
        std::istringstream in(text);
        engine::Vec2 key;
        std::string rest;
        if (!(in >> key.x >> key.y) || (in >> rest))
            throw std::invalid_argument(std::string(name) + ": a key is \"time value\", not \"" +
                                        text + "\"");
        keys.push_back(key);
    }
    if (!InOrder(keys))
        throw std::invalid_argument(std::string(name) + ": keys must be in ascending time");
    keys_ = std::move(keys);
}

}  // namespace zephyl::ui
