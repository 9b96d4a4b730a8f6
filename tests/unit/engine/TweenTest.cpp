/*
 * Moves elements along y with tweens that advance only when the engine steps, then reads back
 * position, completion callback and tween count. The tests share a fixed step of a tenth of a
 * second, so each expected value follows from the number of steps taken. They also cover a target
 * destroyed halfway and a callback that changes elements and tweens itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Tween.h"

namespace zephyl::engine {
namespace {

constexpr float kTweenStep = 0.1f;

TEST(TweenTest, SineEaseIn) {
    EXPECT_FLOAT_EQ(Tweens::EaseInSine(0), 0);
    EXPECT_FLOAT_EQ(Tweens::EaseInSine(0.5f), 1 - std::cos(3.14159265f / 4));
    EXPECT_FLOAT_EQ(Tweens::EaseInSine(1), 1);
}

TEST(TweenTest, MovesFromWhereItIsAndCompletesOnce) {
    Engine engine;
    Element& e = engine.CreateRoot("toast");
    e.SetLocalPosition({7, 0});
    int completed = 0;
    engine.GetTweens().MoveLocalY(e, 300, 0.6f, [&] { ++completed; });

    std::vector<float> ys;
    for (int i = 0; i < 8; ++i) {
        engine.Step(kTweenStep);
        ys.push_back(e.LocalPosition().y);
    }
    EXPECT_EQ(e.LocalPosition().x, 7);
    // One step of 0.1 in 0.6 is a sixth of the time: 1 - cos(pi/12) is about 0.034, so y is about
    // 10.2.
    EXPECT_FLOAT_EQ(ys[0], 300 * Tweens::EaseInSine(1.0f / 6));
    for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_GE(ys[i], ys[i - 1]);
    // This is the seventh step, one more than 0.6 / 0.1, so rounding in the summed float steps
    // cannot matter.
    EXPECT_FLOAT_EQ(ys[6], 300);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

TEST(TweenTest, DestroyedElementCancelsWithoutCallback) {
    Engine engine;
    Element& e = engine.CreateRoot("toast");
    bool completed = false;
    engine.GetTweens().MoveLocalY(e, 300, 0.5f, [&] { completed = true; });
    engine.Step(kTweenStep);
    e.Destroy();
    for (int i = 0; i < 5; ++i) engine.Step(kTweenStep);
    EXPECT_FALSE(completed);
    EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

TEST(TweenTest, CompletionMayDestroyAndStartAnother) {
    Engine engine;
    Element& first = engine.CreateRoot("first");
    Element& second = engine.CreateRoot("second");
    bool secondDone = false;
    engine.GetTweens().MoveLocalY(first, 10, 0.1f, [&] {
        first.Destroy();
        engine.GetTweens().MoveLocalY(second, 20, 0.1f, [&] { secondDone = true; });
    });
    for (int i = 0; i < 4; ++i) engine.Step(kTweenStep);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(engine.Scene().FindChild("first"), nullptr);
}

}  // namespace
}  // namespace zephyl::engine
