#include "platform/ui/WebView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FreedMemory.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebDocument.h"
#include "platform/ui/WebViewPictures.h"

namespace zephyl::ui {

WebView::WebView() = default;
WebView::~WebView() = default;

void WebView::LoadHtml(std::string html) {
    if (!initialized_)
        throw std::logic_error("web view '" + GetElement().Name() + "' is not initialised yet");
    html_ = std::make_shared<const std::string>(std::move(html));
    ++loads_;
    SetVerticesDirty();
}

void WebView::Describe(engine::PropertyIO& io) {
    Graphic::Describe(io);
    std::string html = *html_;
    io.Field("html", html);
    if (html != *html_) html_ = std::make_shared<const std::string>(std::move(html));
    io.Field("unitsPerCssPixel", unitsPerCssPixel_);
}

float WebView::MaxScroll() const { return std::max(0.0f, contentHeight_ - viewHeight_); }

void WebView::ScrollBy(float pixels) {
    const float scroll = std::clamp(scroll_ + pixels, 0.0f, MaxScroll());
    if (scroll == scroll_) return;
    scroll_ = scroll;
    SetVerticesDirty();
}

const std::string& WebView::VisibleText() const {
    static const std::string kNothing;
    if (relaying_) return relayingText_;
    return document_ ? document_->VisibleText() : kNothing;
}

void WebView::OnBeginDrag(const PointerEvent& event) {
    // From where the finger went down, so the document stays under it.
    const std::optional<engine::Vec2> pointer = ScreenToLocal(GetElement(), event.pressPosition);
    dragStartY_ = pointer ? pointer->y : 0;
    dragStartScroll_ = scroll_;
}

void WebView::OnDrag(const PointerEvent& event) {
    const std::optional<engine::Vec2> pointer = ScreenToLocal(GetElement(), event.position);
    if (!pointer) return;
    // The document follows the finger: a drag upwards shows what is further down.
    ScrollBy(dragStartScroll_ + (pointer->y - dragStartY_) - scroll_);
}

WebView::LaidOut WebView::LayOut(std::unique_ptr<WebDocument> document, float width, float units) {
    LaidOut laid;
    laid.width = width;
    laid.height = document->Layout(width, units);
    laid.index = IndexPaint(document->Paint());
    laid.document = std::move(document);
    return laid;
}

bool WebView::StartDocument(float width) {
    WebEngine* engine = UiSystem::Of(*this).GetWebEngine();
    if (!engine) return false;
    laidOutOffLoop_ = html_->size() > kParseOffLoopBytes;
    if (!laidOutOffLoop_) {
        document_ = engine->Parse(*html_);
        return true;
    }
    // A big document would hold the main loop for as long as it takes (seconds for megabytes).
    parsing_.emplace([parse = engine->ParseLater(html_), width, units = unitsPerCssPixel_] {
        return LayOut(parse(), width, units);
    });
    laidOutWidth_ = width;
    return false;
}

void WebView::StartRelayout(float width) {
    // The thread has the document to itself until it is done: its pictures wait for it, and
    // what was drawn of its last layout stays up.
    Pictures().Pause();
    // Made now, its text would hold the loop as long as a parse of the document.
    relayingText_ = document_->VisibleTextMade() ? document_->VisibleText() : std::string();
    // std::function wants what it holds to be copyable; the document goes through a holder.
    auto document = std::make_shared<std::unique_ptr<WebDocument>>(std::move(document_));
    relaying_.emplace([document, width, units = unitsPerCssPixel_] {
        return LayOut(std::move(*document), width, units);
    });
}

void WebView::EndRelayout(float width) {
    engine::OffLoop<LaidOut> done = std::move(*relaying_);
    relaying_.reset();
    relayingText_.clear();
    LaidOut laid;
    try {
        laid = done.Take();
    } catch (...) {
        // The document went with the layout that failed: the view is blank, as for a refused one.
        Pictures().Start(nullptr);
        layers_.clear();
        paintIndex_ = {};
        contentHeight_ = 0;
        throw;
    }
    document_ = std::move(laid.document);
    engine::GiveBackFreedMemory();
    // A width asked for meanwhile supersedes this layout; what comes for the pictures may too.
    if (laid.width == width) {
        contentHeight_ = laid.height;
        paintIndex_ = std::move(laid.index);
    } else {
        laidOutWidth_ = -1;
    }
    Pictures().Resume();
}

void WebView::LayOutIfNeeded(float width) {
    if (NewDocument()) {
        // Marked first: a document the engine refuses (it throws, and the engine log says why)
        // leaves the view blank rather than being parsed again every frame.
        parsed_ = true;
        parsedLoads_ = loads_;
        scroll_ = 0;
        Pictures().Start(nullptr);
        // One still on its way for the HTML before is left to itself, its document with it.
        parsing_.reset();
        relaying_.reset();
        relayingText_.clear();
        document_.reset();
        paintIndex_ = {};
        contentHeight_ = 0;
        laidOutWidth_ = -1;
        if (StartDocument(width)) Pictures().Start(document_.get());
    }
    if (parsing_) {
        if (!parsing_->IsDone()) return;
        engine::OffLoop<LaidOut> done = std::move(*parsing_);
        parsing_.reset();
        LaidOut laid = done.Take();
        document_ = std::move(laid.document);
        contentHeight_ = laid.height;
        paintIndex_ = std::move(laid.index);
        Pictures().Start(document_.get());
        // A long document's layout let go of all litehtml built for it, stretch by stretch.
        engine::GiveBackFreedMemory();
    }
    if (relaying_) {
        if (!relaying_->IsDone()) return;
        EndRelayout(width);
    }
    if (document_ && width != laidOutWidth_) {
        laidOutWidth_ = width;
        if (laidOutOffLoop_) {
            StartRelayout(width);
            return;
        }
        contentHeight_ = document_->Layout(width, unitsPerCssPixel_);
        paintIndex_ = IndexPaint(document_->Paint());
    }
}

void WebView::OnFrame(float /*dt*/) {
    // What the thread laid out is shown the frame it is done.
    if ((parsing_ && parsing_->IsDone()) || (relaying_ && relaying_->IsDone())) SetVerticesDirty();
}

WebViewPictures& WebView::Pictures() {
    if (!pictures_)
        pictures_ = std::make_unique<WebViewPictures>(
            UiSystem::Of(*this),
            [this](bool layOutAgain) {
                if (layOutAgain) laidOutWidth_ = -1;
                SetVerticesDirty();
            },
            [this](const Texture* pixels) {
                // Its pixels go now, not with the next mesh: the budget counts on it.
                std::erase_if(layers_,
                              [pixels](const WebLayer& l) { return l.picture.get() == pixels; });
                SetVerticesDirty();
            });
    return *pictures_;
}

void WebView::OnDisable() {
    Graphic::OnDisable();
    if (pictures_) pictures_->HideAll();
}

void WebView::PopulateMesh(VertexBuffer&) {
    const engine::Rect rect = GetElement().LocalRect();
    initialized_ = true;
    viewHeight_ = rect.height;
    LayOutIfNeeded(rect.width);
    // While the thread lays the document out again, the last layout's meshes stay as drawn.
    if (relaying_) return;
    layers_.clear();
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    Pictures().Show(scroll_, scroll_ + rect.height);
    if (document_)
        layers_ = PaintLayers(document_->Paint(), paintIndex_, rect, scroll_,
                              UiSystem::Of(*this).Shaper(),
                              [document = document_.get()](std::size_t picture) {
                                  return document->PicturePixels(picture);
                              });
}

}  // namespace zephyl::ui
