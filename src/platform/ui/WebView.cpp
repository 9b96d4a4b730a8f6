#include "platform/ui/WebView.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebDocument.h"

namespace zephyl::ui {

WebView::WebView() = default;
WebView::~WebView() = default;

void WebView::LoadHtml(std::string html) {
    if (!initialized_)
        throw std::logic_error("web view '" + GetElement().Name() + "' is not initialised yet");
    html_ = std::move(html);
    ++loads_;
    SetVerticesDirty();
}

void WebView::Describe(engine::PropertyIO& io) {
    Graphic::Describe(io);
    io.Field("html", html_);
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

void WebView::LayOutIfNeeded(float width) {
    const bool newDocument = !parsed_ || loads_ != parsedLoads_;
    if (newDocument) {
        // Marked first: a document the engine refuses (it throws, and the engine log says why)
        // leaves the view blank rather than being parsed again every frame.
        parsed_ = true;
        parsedLoads_ = loads_;
        scroll_ = 0;
        document_.reset();
        fetched_.clear();
        pictureBytes_ = 0;
        contentHeight_ = 0;
        WebEngine* engine = UiSystem::Of(*this).GetWebEngine();
        if (engine) document_ = engine->Parse(html_);
    }
    if (newDocument || width != laidOutWidth_) {
        laidOutWidth_ = width;
        contentHeight_ = document_ ? document_->Layout(width, unitsPerCssPixel_) : 0;
        FetchMissingPictures();
    }
}

void WebView::FetchMissingPictures() {
    WebPictureSource* source = UiSystem::Of(*this).GetWebPictures();
    if (!source || !document_) return;
    for (const std::string& address : document_->MissingPictures()) {
        if (!fetched_.insert(address).second) continue;
        const engine::Weak<WebView> view(this);
        const std::uint64_t loads = loads_;
        // A picture of a document replaced since is of no use.
        auto wanted = [view, loads] {
            const WebView* self = view.Get();
            return self && self->loads_ == loads && self->document_;
        };
        source->Fetch(
            address,
            [view, address, wanted](std::shared_ptr<const Texture> picture,
                                    const std::string& error) {
                if (wanted()) view->TakePicture(address, std::move(picture), error);
            },
            wanted);
    }
}

void WebView::TakePicture(const std::string& address, std::shared_ptr<const Texture> picture,
                          const std::string& error) {
    if (picture && pictureBytes_ + picture->rgba.size() > kPictureBudget) {
        picture.reset();
        GetEngine().Log().Warning("web view picture: over the document's budget, not shown");
    } else if (!picture) {
        GetEngine().Log().Warning("web view picture: " + error);
    }
    // A picture that cannot be had keeps its placeholder as it is: nothing to lay out again.
    const bool shown = picture != nullptr;
    if (shown) pictureBytes_ += picture->rgba.size();
    document_->SetPicture(address, std::move(picture));
    if (!shown) return;
    laidOutWidth_ = -1;
    SetVerticesDirty();
}

void WebView::PopulateMesh(VertexBuffer&) {
    const engine::Rect rect = GetElement().LocalRect();
    initialized_ = true;
    viewHeight_ = rect.height;
    layers_.clear();
    LayOutIfNeeded(rect.width);
    scroll_ = std::clamp(scroll_, 0.0f, MaxScroll());
    if (document_)
        layers_ = PaintLayers(document_->Paint(), rect, scroll_, UiSystem::Of(*this).Shaper());
}

}  // namespace zephyl::ui
