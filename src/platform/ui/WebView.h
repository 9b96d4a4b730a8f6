#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/OffLoop.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/WebDocument.h"
#include "platform/ui/WebLayer.h"

namespace zephyl::ui {

class WebViewPictures;

// An embedded web view over its element's rect, showing HTML strings handed to it (no page is
// ever loaded by address; the pictures a document names by address come from the UI's picture
// source, the document laid out again as each arrives; every picture is held within the UI's
// picture budget while it shows, see WebViewPictures). The UI's web engine
// (UiSystem::WebEngine) parses and lays the document out; the view scrolls it vertically by drag
// and by wheel, clipped to its rect, and lays it out again when its width changes or a new document
// is loaded. A big document (over kParseOffLoopBytes) is parsed and laid out off the main loop, and
// laid out again there too: meanwhile the view keeps showing its last layout as it was drawn, and
// the newest width is the one laid out for.
//
// A stored view may give the document it starts with ("html") and how many of its units a CSS
// pixel takes ("unitsPerCssPixel", a phone's by default).
//
// It reports itself initialised once it has been laid out for the first time (its first Mesh
// stage with a rect), and from then on loads HTML strings.
class WebView : public Graphic, public DragHandler {
public:
    static constexpr std::string_view kTypeName = "WebView";

    WebView();
    ~WebView() override;

    bool IsInitialized() const { return initialized_; }
    // Whether the document last handed over is big (over kParseOffLoopBytes) and not shown yet:
    // it is parsed and laid out off the main loop, and nothing of it shows meanwhile.
    bool Loading() const {
        return parsing_.has_value() || (NewDocument() && html_->size() > kParseOffLoopBytes);
    }
    static constexpr std::size_t kParseOffLoopBytes = 32 * 1024;
    // Whether a layout of the document last handed over is under way off the main loop or about
    // to start there: its first one (Loading) or one again for a new width or a picture's size.
    bool LayingOutOffLoop() const { return Loading() || relaying_.has_value(); }
    // Replaces the document with `html`, exactly as given, shown from its top. Throws
    // std::logic_error before the view is initialised.
    void LoadHtml(std::string html);

    const std::string& Html() const { return *html_; }
    // Counts documents loaded.
    std::uint64_t LoadCount() const { return loads_; }

    // The laid-out document's height, and how far it is scrolled: 0 shows its top,
    // MaxScroll() its bottom at the view's bottom edge.
    float ContentHeight() const { return contentHeight_; }
    float Scroll() const { return scroll_; }
    float MaxScroll() const;
    // Moves the document up by `pixels` of the view's space (down when negative), clamped.
    void ScrollBy(float pixels);

    // The text the laid-out document shows; empty before the first layout and without an engine.
    // Made when first asked for (a long document parses itself again for it), and kept until the
    // next layout; while one is under way off the loop, that of the last if it was made, else
    // empty.
    const std::string& VisibleText() const;
    // The document shown, laid out; none before the first layout, without an engine, and while
    // it is laid out again off the main loop (it is the thread's then).
    const WebDocument* Document() const { return document_.get(); }
    // What to draw, in the view's own space, clipped to its rect.
    const std::vector<WebLayer>& Layers() const { return layers_; }

    void Describe(engine::PropertyIO& io) override;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void PopulateMesh(VertexBuffer& buffer) override;
    void OnFrame(float dt) override;
    void OnDisable() override;

private:
    struct LaidOut {
        std::unique_ptr<WebDocument> document;
        float width = 0;
        float height = 0;
        PaintIndex index;
    };
    static LaidOut LayOut(std::unique_ptr<WebDocument> document, float width, float units);

    // Whether the HTML handed over is not yet the one parsed (or being parsed).
    bool NewDocument() const { return !parsed_ || loads_ != parsedLoads_; }
    void LayOutIfNeeded(float width);
    // A new document: parsed here when small, else handed to a thread; true when it is here.
    bool StartDocument(float width);
    // The document shown handed to a thread to be laid out at `width`.
    void StartRelayout(float width);
    // A re-layout done: its document back, and shown unless the view's width has changed since.
    void EndRelayout(float width);
    WebViewPictures& Pictures();

    bool initialized_ = false;
    // Shared with the document, which may keep it to lay itself out again.
    std::shared_ptr<const std::string> html_ = std::make_shared<const std::string>();
    std::uint64_t loads_ = 0;
    std::unique_ptr<WebDocument> document_;
    std::optional<engine::OffLoop<LaidOut>> parsing_;  // the current HTML, off the loop
    // The document shown, laid out again off the loop; `layers_` and `relayingText_` are of its
    // last layout meanwhile.
    std::optional<engine::OffLoop<LaidOut>> relaying_;
    std::string relayingText_;
    bool laidOutOffLoop_ = false;  // whether `document_` is laid out off the loop
    bool parsed_ = false;          // whether `document_` (or `parsing_`) is of the current HTML
    std::uint64_t parsedLoads_ = 0;
    float unitsPerCssPixel_ = kPhoneUnitsPerCssPixel;
    float laidOutWidth_ = -1;
    float contentHeight_ = 0;
    float viewHeight_ = 0;
    float scroll_ = 0;
    float dragStartScroll_ = 0;
    float dragStartY_ = 0;
    std::vector<WebLayer> layers_;
    PaintIndex paintIndex_;  // of the document's painting as last laid out
    // After the document: its pictures go first.
    std::unique_ptr<WebViewPictures> pictures_;
};

}  // namespace zephyl::ui
