#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RunLoopUntil.h"
#include "UiFixture.h"
#include "platform/engine/OffLoop.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WebDocument.h"
#include "platform/ui/WebView.h"

namespace zephyl::ui {
namespace {

// What the documents of a GatedEngine share: a gate every layout of a document parsed for
// another thread waits at until the test opens it, and the widths those were for.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    int open = 0;  // layouts let through
    std::vector<float> widths;
    std::thread::id mainThread = std::this_thread::get_id();
    bool laidOutOnTheMainThread = false;
    bool overlapped = false;  // two threads at once in one document
    bool destroyedOnTheMainThread = false;
    bool pictureSized = false;

    void Open(int layouts = 1) {
        const std::lock_guard lock(mutex);
        open += layouts;
        opened.notify_all();
    }
};

// A document that grows taller as it is laid out narrower (800 units at 800 wide), its text naming
// the width; when `gated`, every layout waits at the gate.
class GatedDocument final : public WebDocument {
public:
    GatedDocument(std::shared_ptr<Gate> gate, bool gated) : gate_(std::move(gate)), gated_(gated) {}
    ~GatedDocument() override {
        const std::lock_guard lock(gate_->mutex);
        if (gated_ && std::this_thread::get_id() == gate_->mainThread)
            gate_->destroyedOnTheMainThread = true;
    }

    float Layout(float width, float) override {
        std::unique_lock lock(gate_->mutex);
        if (gated_) {
            if (std::exchange(inside_, true)) gate_->overlapped = true;
            if (std::this_thread::get_id() == gate_->mainThread)
                gate_->laidOutOnTheMainThread = true;
            gate_->opened.wait(lock, [&] { return gate_->open > 0; });
            --gate_->open;
            gate_->widths.push_back(width);
        }
        if (width == kRefusedWidth) {
            inside_ = false;
            throw std::invalid_argument("the document takes too much work at this width");
        }
        const float height = 2 * (1000 - width) + 400;
        paint_ = {WebBox{{0, 0, width, height}, {0, 0, 0, 255}}};
        text_ = "laid out at " + std::to_string(static_cast<int>(width));
        inside_ = false;
        return height;
    }
    const std::vector<WebPaintItem>& Paint() const override { return paint_; }
    const std::string& VisibleText() override { return text_; }
    bool VisibleTextMade() const override { return true; }
    // One picture by address, of a size the layout does not know until it comes.
    std::size_t PictureCount() const override { return 1; }
    const std::string& PictureAddress(std::size_t) const override { return kPictureAddress; }
    bool PictureSized(std::size_t) const override {
        const std::lock_guard lock(gate_->mutex);
        return gate_->pictureSized;
    }
    WebPictureLoad DecodePicture(std::size_t, PictureBudget&) override { return {}; }
    bool SetPicture(std::size_t, const WebPictureLoad&) override {
        const std::lock_guard lock(gate_->mutex);
        if (inside_) gate_->overlapped = true;
        return !std::exchange(gate_->pictureSized, true);
    }
    void TakeBackPicture(std::size_t) override {}
    std::shared_ptr<const Texture> PicturePixels(std::size_t) const override { return nullptr; }

    static constexpr float kRefusedWidth = 300;
    inline static const std::string kPictureAddress = "https://pictures.test/a.png";

private:
    std::shared_ptr<Gate> gate_;
    bool gated_;
    std::vector<WebPaintItem> paint_;
    std::string text_;
    bool inside_ = false;
};

class GatedEngine final : public WebEngine {
public:
    std::unique_ptr<WebDocument> Parse(const std::string&) override {
        return std::make_unique<GatedDocument>(gate, false);
    }
    Parsing ParseLater(std::shared_ptr<const std::string>) override {
        return [gate = gate] { return std::make_unique<GatedDocument>(gate, true); };
    }
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
};

// Keeps every fetch until the test answers it.
class HeldPictures final : public WebPictureSource {
public:
    void Fetch(const std::string&, Done done, Wanted) override {
        fetches.push_back(std::move(done));
    }
    std::vector<Done> fetches;
};

class WebViewRelayoutTest : public testing_support::UiFixture {
protected:
    WebViewRelayoutTest() {
        ui.SetWebEngine(&engine_);
        ui.SetWebPictures(&pictures);
    }
    ~WebViewRelayoutTest() override {
        ui.SetWebPictures(nullptr);
        ui.SetWebEngine(nullptr);
    }

    // A view 800 units wide showing a document long enough to be laid out off the main loop.
    WebView& LongDocumentShown() {
        WebView& view = element.AddComponent<WebView>();
        Step();
        view.LoadHtml(std::string(WebView::kParseOffLoopBytes + 1, 'x'));
        gate.Open();
        Settle(view);
        return view;
    }
    void Settle(WebView& view) {
        ASSERT_TRUE(testing_support::RunLoopUntil([&] { Step(); },
                                                  [&] { return !view.LayingOutOffLoop(); }));
        Step();
    }
    void SetWidth(float width) {
        engine::RectTransform rect = element.Rect();
        rect.sizeDelta.x = width;
        element.SetRect(rect);
    }

    GatedEngine engine_;
    Gate& gate = *engine_.gate;
    HeldPictures pictures;
    engine::Element& element = Box(canvas, "web", {800, 600});
};

// A new width lays the long document out again on another thread: frames go on showing the last
// layout meanwhile, and a width asked for before it is done is the one laid out for next.
TEST_F(WebViewRelayoutTest, ANewWidthIsLaidOutOffTheLoopWhileTheLastLayoutShows) {
    WebView& view = LongDocumentShown();
    ASSERT_EQ(view.VisibleText(), "laid out at 800");
    const float height = view.ContentHeight();
    const std::size_t layers = view.Layers().size();
    ASSERT_GT(layers, 0u);

    SetWidth(700);
    Step(3);
    EXPECT_TRUE(view.LayingOutOffLoop());
    EXPECT_FALSE(view.Loading()) << "the document stays on show: no loading state";
    EXPECT_EQ(view.VisibleText(), "laid out at 800");
    EXPECT_EQ(view.ContentHeight(), height);
    EXPECT_EQ(view.Layers().size(), layers);
    view.ScrollBy(50);  // what the finger does meanwhile is kept for the new layout

    SetWidth(500);
    Step();
    gate.Open(2);
    Settle(view);
    EXPECT_EQ(gate.widths, (std::vector<float>{800, 700, 500}))
        << "the width asked for last is laid out after the one under way";
    EXPECT_EQ(view.VisibleText(), "laid out at 500");
    EXPECT_EQ(view.ContentHeight(), 1400);
    EXPECT_EQ(view.Scroll(), 50);
    EXPECT_FALSE(gate.laidOutOnTheMainThread);
    EXPECT_FALSE(gate.overlapped);
}

// A picture that comes while the thread lays the document out waits for the document to come
// back, and its size then lays it out once more.
TEST_F(WebViewRelayoutTest, APictureThatComesMeanwhileWaitsForTheDocument) {
    WebView& view = LongDocumentShown();
    ASSERT_FALSE(pictures.fetches.empty());
    SetWidth(700);
    Step();
    ASSERT_TRUE(view.LayingOutOffLoop());
    WebPictureLoad load;
    load.picture = std::make_shared<Texture>(Texture{2, 2, std::vector<std::uint8_t>(16, 255)});
    pictures.fetches.back()(load);
    {
        const std::lock_guard lock(gate.mutex);
        EXPECT_FALSE(gate.pictureSized) << "handed to the document while the thread has it";
    }
    gate.Open(2);
    Settle(view);
    EXPECT_TRUE(gate.pictureSized);
    EXPECT_EQ(gate.widths, (std::vector<float>{800, 700, 700}));
    EXPECT_FALSE(gate.overlapped);
}

// A layout that fails on the thread takes the document with it: the view goes blank, as it is for
// a document refused from the start.
TEST_F(WebViewRelayoutTest, ALayoutThatFailsOffTheLoopLeavesTheViewBlank) {
    WebView& view = LongDocumentShown();
    SetWidth(GatedDocument::kRefusedWidth);
    Step();
    gate.Open();
    Settle(view);
    EXPECT_EQ(view.Document(), nullptr);
    EXPECT_EQ(view.VisibleText(), "");
    EXPECT_EQ(view.ContentHeight(), 0);
    EXPECT_TRUE(view.Layers().empty());
}

// A short document is laid out again in the frame, as before.
TEST_F(WebViewRelayoutTest, AShortDocumentIsLaidOutAgainInTheFrame) {
    WebView& view = element.AddComponent<WebView>();
    Step();
    view.LoadHtml("<p>short</p>");
    Step();
    SetWidth(600);
    Step();
    EXPECT_FALSE(view.LayingOutOffLoop());
    EXPECT_EQ(view.VisibleText(), "laid out at 600");
}

// The view may go while the thread has its document: the thread finishes and lets go of it.
TEST_F(WebViewRelayoutTest, AViewDestroyedMidLayoutLeavesTheDocumentToTheThread) {
    WebView& view = LongDocumentShown();
    SetWidth(600);
    Step();
    ASSERT_TRUE(view.LayingOutOffLoop());
    element.Destroy();
    Step();
    gate.Open();
    ASSERT_TRUE(
        testing_support::RunLoopUntil([] {}, [] { return engine::OffLoopWorkRunning() == 0; }));
    const std::lock_guard lock(gate.mutex);
    EXPECT_EQ(gate.widths, (std::vector<float>{800, 600}));
    EXPECT_FALSE(gate.destroyedOnTheMainThread);
}

// A new document while the one before is laid out again: the old layout is dropped with it.
TEST_F(WebViewRelayoutTest, ANewDocumentDropsALayoutUnderWay) {
    WebView& view = LongDocumentShown();
    SetWidth(600);
    Step();
    view.LoadHtml("<p>short</p>");
    gate.Open();
    Settle(view);
    EXPECT_EQ(view.VisibleText(), "laid out at 600");
    EXPECT_EQ(view.ContentHeight(), 1200);
    ASSERT_TRUE(
        testing_support::RunLoopUntil([] {}, [] { return engine::OffLoopWorkRunning() == 0; }));
}

}  // namespace
}  // namespace zephyl::ui
