#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

// A scroll view subclass that records, after the base handling, each drag
// event's delta and where the content stood.
class RecordingScroll : public ScrollRect {
public:
    struct Seen {
        const char* event;
        Vec2 delta;
        float contentY;
    };
    std::vector<Seen> seen;

    void OnBeginDrag(const PointerEvent& e) override {
        ScrollRect::OnBeginDrag(e);
        Note("begin", e);
    }
    void OnDrag(const PointerEvent& e) override {
        ScrollRect::OnDrag(e);
        Note("drag", e);
    }
    void OnEndDrag(const PointerEvent& e) override {
        ScrollRect::OnEndDrag(e);
        Note("end", e);
    }

private:
    void Note(const char* event, const PointerEvent& e) {
        seen.push_back({event, e.delta, Content()->Rect().anchoredPosition.y});
    }
};

// A 400 × 400 viewport over a 400 × 1000 column, top-aligned.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest()
        : view(ImageBox(canvas, "view", {400, 400})), content(view.CreateChild("content")) {
        content.SetRect({{0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1}, 0, {1, 1}});
        scroll.SetContent(&content);
        scroll.SetAxes(false, true);
        button = &ImageBox(content, "item", {400, 100});
        button->SetAnchoredPosition({0, 400});
        button->AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
    }

    float ContentY() const { return content.Rect().anchoredPosition.y; }

    Element& view;
    Element& content;
    RecordingScroll& scroll = view.AddComponent<RecordingScroll>();
    Element* button = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, DragEventsCarryTheMovementSinceThePreviousEvent) {
    ui.Input().PointerDown({540, 960});
    Step();
    for (float y : {965.0f, 980.0f, 1010.0f, 1011.0f}) {
        ui.Input().PointerMove({540, y});
        Step();
    }
    ui.Input().PointerUp({540, 1011});
    Step();
    // 5 units is inside the drag threshold: the drag begins with the move to 980.
    ASSERT_EQ(scroll.seen.size(), 5u);
    const char* events[] = {"begin", "drag", "drag", "drag", "end"};
    const float deltas[] = {15, 15, 30, 1, 0};
    // The content follows the pointer from where the drag began.
    const float positions[] = {0, 0, 30, 31, 31};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(scroll.seen[i].event, events[i]);
        EXPECT_EQ(scroll.seen[i].delta, (Vec2{0, deltas[i]})) << i;
        EXPECT_EQ(scroll.seen[i].contentY, positions[i]) << i;
    }
    EXPECT_EQ(clicks, 0);  // the scroll view took the drag from the button under the finger
}

TEST_F(ScrollRectTest, ClampedContentStaysOverTheViewport) {
    Drag({540, 960}, {0, -300}, 5);  // pulling the top down: nothing above it
    EXPECT_EQ(ContentY(), 0);
    scroll.StopMovement();
    Drag({540, 760}, {0, 900}, 5);  // far up: stops with the bottom at the viewport's bottom
    EXPECT_EQ(ContentY(), 600);
    EXPECT_EQ(scroll.NormalizedPosition().y, 0);
    scroll.SetNormalizedPosition({0, 1});
    EXPECT_EQ(ContentY(), 0);
    // A step of a wheel or a key, held to the range the same way.
    scroll.MoveContentBy({0, 240});
    EXPECT_EQ(ContentY(), 240);
    scroll.MoveContentBy({0, 480});
    EXPECT_EQ(ContentY(), 600);
    scroll.MoveContentBy({0, -1000});
    EXPECT_EQ(ContentY(), 0);
}

// A view stored with its content a little out of place (below the viewport's top) and opened in
// the middle of a frame (by a tap, say) is drawn in place from its first frame: the content does
// not jump once the view is on the screen.
TEST_F(ScrollRectTest, TheFirstDrawnFrameShowsTheContentWhereItSettles) {
    struct Opener : engine::Component {
        Element* view = nullptr;
        void OnFrame(float) override {
            if (view) view->SetActive(true);
            view = nullptr;
        }
    };
    view.SetActive(false);
    content.SetAnchoredPosition({0, -24});
    Step();
    canvas.AddComponent<Opener>().view = &view;
    std::vector<float> drawnAt;
    engine.AddStage(engine::Engine::Stage::Draw, [&](float) { drawnAt.push_back(ContentY()); });
    for (int i = 0; i < 4; ++i) {
        engine.MarkChanged();
        Step();
    }
    EXPECT_EQ(drawnAt, std::vector<float>(4, 0.0f));
}

TEST_F(ScrollRectTest, ContentGlidesOnAfterTheFingerLiftsAndSlowsDown) {
    Drag({540, 800}, {0, 200}, 4);
    const float released = ContentY();
    Step(10);
    const float later = ContentY();
    EXPECT_GT(later, released);
    Step(600);
    EXPECT_EQ(scroll.Velocity(), (Vec2{0, 0}));
    EXPECT_LE(ContentY(), 600);
}

// On a screen whose scale does not divide the units evenly, the content's bounds seen from the
// view are off by a hair, back and forth: a content in its place stays there and nothing is drawn
// again for it.
TEST(ScrollRectAtRestTest, ContentInItsPlaceStaysWhateverTheScreensScale) {
    for (const Vec2 screen : {Vec2{450, 800}, Vec2{338, 600}, Vec2{1000, 1777}}) {
        SCOPED_TRACE(screen.x);
        engine::Engine engine;
        engine.Services().SetScreen(screen, {0, 0, screen.x, screen.y},
                                    engine::ScreenOrientation::Portrait);
        Element& canvas = engine.CreateRoot("Canvas");
        canvas.AddComponent<CanvasScaler>();
        canvas.AddComponent<Canvas>();
        Element& view = canvas.CreateChild("view");
        view.SetRect({{0, 0}, {1, 1}, {0.0f, -34.0f}, {-64, -1161}, {0.5f, 0.5f}, 0, {1, 1}});
        view.AddComponent<Image>();
        Element& content = view.CreateChild("content");
        content.SetRect({{0, 1}, {1, 1}, {0, 0}, {0, 144}, {0.5f, 1}, 0, {1, 1}});
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetAxes(false, true);
        for (int i = 0; i < 5; ++i) engine.Step(testing_support::kDt);
        const std::uint64_t revision = content.Revision();
        for (int i = 0; i < 5; ++i) engine.Step(testing_support::kDt);
        EXPECT_EQ(content.Revision(), revision);
        EXPECT_EQ(content.Rect().anchoredPosition, (Vec2{0, 0}));
    }
}

}  // namespace
}  // namespace zephyl::ui
