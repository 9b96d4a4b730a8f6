#include "platform/webview/HtmlDocument.h"

#include <SDL_ttf.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/image/ImageCodec.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/DecodeRoom.h"
#include "platform/ui/Utf8.h"
#include "platform/webview/BoundedRoot.h"
#include "platform/webview/DataUrl.h"
#include "platform/webview/PresentationalStyle.h"
#include "platform/webview/UserAgentStyle.h"
#include "platform/webview/Viewport.h"
#include "platform/webview/WordBreaks.h"

namespace zephyl::webview {

namespace {

engine::Color ToColor(const litehtml::web_color& c) { return {c.red, c.green, c.blue, c.alpha}; }

// Safe to call twice in a row: "a  " becomes "a\n" and then stays so, which keeps nested blocks
// from leaving empty lines. Empty text gets no line break.
void EndLine(std::string& text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.back() != '\n') text.push_back('\n');
}

// Any other display value, such as a table cell or a list item, counts as a block and gets a line
// of its own.
bool IsInline(litehtml::style_display display) {
    return display == litehtml::display_inline || display == litehtml::display_inline_text ||
           display == litehtml::display_inline_block;
}

// The text of what the layout shows, blocks on lines of their own: elements that are not shown
// (the head, scripts, styles, `display: none`) and invisible text are left out.
void AppendVisibleText(const litehtml::element::ptr& element, std::string& text) {
    const litehtml::style_display display = element->get_display();
    if (display == litehtml::display_none) return;
    if (dynamic_cast<const litehtml::el_text*>(element.get())) {
        // Visibility is asked of the text alone, not of the elements around it, because a child of
        // a hidden element can be made visible again.
        if (element->get_visibility() != litehtml::visibility_visible) return;
        if (element->is_white_space()) {
            // A run of white space shrinks to one space, and none is added at the start of a line.
            if (!text.empty() && text.back() != ' ' && text.back() != '\n') text.push_back(' ');
        } else {
            litehtml::tstring words;
            element->get_text(words);
            text += words;
        }
        return;
    }
    if (element->is_break()) {
        text.push_back('\n');
        return;
    }
    const bool block = !IsInline(display);
    if (block) EndLine(text);
    for (std::size_t i = 0; i < element->get_children_count(); ++i)
        AppendVisibleText(element->get_child(static_cast<int>(i)), text);
    if (block) EndLine(text);
}

// The element holding the document's blocks: its body, or the `wrappers` single elements
// nested in it that wrap them all.
litehtml::element::ptr BlocksHolder(const litehtml::element::ptr& root, std::size_t wrappers) {
    litehtml::element::ptr holder;
    for (std::size_t i = 0; root && i < root->get_children_count(); ++i)
        if (root->get_child(static_cast<int>(i))->is_body())
            holder = root->get_child(static_cast<int>(i));
    for (std::size_t depth = 0; holder && depth < wrappers; ++depth) {
        litehtml::element::ptr only;
        for (std::size_t i = 0; i < holder->get_children_count(); ++i) {
            const litehtml::element::ptr child = holder->get_child(static_cast<int>(i));
            if (child->is_white_space() || child->is_comment()) continue;
            if (only) return nullptr;
            only = child;
        }
        holder = only;
    }
    return holder;
}

std::vector<litehtml::element::ptr> Blocks(const litehtml::element::ptr& holder) {
    std::vector<litehtml::element::ptr> blocks;
    for (std::size_t i = 0; i < holder->get_children_count(); ++i) {
        const litehtml::element::ptr child = holder->get_child(static_cast<int>(i));
        if (!child->is_white_space() && !child->is_comment()) blocks.push_back(child);
    }
    return blocks;
}

// Important, so that no style of the document's own overrides it; what the element holds
// inherits it.
void Hide(const litehtml::element::ptr& element) {
    ImposeStyle(element, "visibility:hidden !important");
    element->parse_styles();
}

// Whether the blocks lie below one another in order, each laid out from what is inside it:
// no box beside or over another (nothing floats or is placed, anywhere in them) and no margin
// pulling one over the one before.
bool LaysOutAsBlocks(const std::vector<litehtml::element::ptr>& blocks) {
    for (const litehtml::element::ptr& block : blocks) {
        const litehtml::style_display display = block->get_display();
        if (display != litehtml::display_block && display != litehtml::display_list_item &&
            display != litehtml::display_table)
            return false;
        if (block->margin_top() < 0 || block->margin_bottom() < 0) return false;
        std::vector<litehtml::element::ptr> pending{block};
        while (!pending.empty()) {
            const litehtml::element::ptr element = std::move(pending.back());
            pending.pop_back();
            if (element->get_float() != litehtml::float_none ||
                element->get_element_position() != litehtml::element_position_static)
                return false;
            for (std::size_t i = 0; i < element->get_children_count(); ++i)
                pending.push_back(element->get_child(static_cast<int>(i)));
        }
    }
    return true;
}

// Whether the holder of the blocks and what is around it paint nothing of their own (no
// background, no border) and clip nothing: each stretch would paint them again.
bool PaintsNothingAround(const litehtml::element::ptr& holder) {
    for (litehtml::element::ptr element = holder; element; element = element->parent()) {
        const litehtml::background* background = element->get_background(true);
        if (background && (background->m_color.alpha > 0 || !background->m_image.empty()))
            return false;
        const litehtml::margins borders = element->get_borders();
        if (borders.left || borders.right || borders.top || borders.bottom) return false;
        if (element->get_overflow() != litehtml::overflow_visible) return false;
    }
    return true;
}

// Whether each stretch, its parts cut from `html` as given and kept together
// (KeepClosingPunctuationInside), reads as it does cut from the whole kept.
bool CutsApart(std::string_view html, const BlockStretches& cut) {
    auto apart = [html](std::size_t at) { return !MovesPunctuationAcross(html, at); };
    return apart(cut.prefixEnd) && apart(cut.suffixBegin) &&
           std::all_of(
               cut.stretches.begin(), cut.stretches.end(),
               [&](const BlockStretches::Stretch& s) { return apart(s.lead) && apart(s.end); });
}

}  // namespace

HtmlEngine::Shared::Shared(std::shared_ptr<render::FontLibrary> library, LayoutLimits layoutLimits,
                           OpenFonts open)
    : fonts(std::move(library)), limits(layoutLimits), openFonts(std::move(open)) {
    context.load_master_stylesheet(kUserAgentStyle);
}

HtmlEngine::Shared::~Shared() = default;

HtmlEngine::Shared::Work::Work(Shared& shared) : shared_(shared), lock_(shared.working) {
    if (shared_.openFonts) shared_.fonts = shared_.openFonts();
}

HtmlEngine::Shared::Work::~Work() {
    if (shared_.openFonts) shared_.fonts.reset();
}

HtmlDocument::HtmlDocument(std::shared_ptr<HtmlEngine::Shared> shared,
                           std::shared_ptr<const std::string> html)
    : shared_(std::move(shared)) {
    const HtmlEngine::Shared::Work work(*shared_);
    const std::string kept = KeepClosingPunctuationInside(*html);
    if (kept.size() > shared_->limits.stretchesAbove)
        stretches_ = FindBlockStretches(kept, shared_->limits.stretchBytes);
    // The kept text is as long as the HTML, so that the cuts found in it hold in the HTML.
    if (stretches_ && !CutsApart(*html, *stretches_)) stretches_.reset();
    if (!stretches_) {
        ParseWhole(kept);
        return;
    }
    source_ = std::move(html);
    if (stretches_->viewport) viewportWidth_ = ViewportWidth(*stretches_->viewport);
}

HtmlDocument::~HtmlDocument() {
    // Its fonts are let go of as it ends, not used.
    const std::lock_guard lock(shared_->working);
    document_.reset();
}

litehtml::document::ptr HtmlDocument::ParsePart(const std::string& html, LayoutBound& bound) {
    struct Parsing {
        bool& flag;
        explicit Parsing(bool& f) : flag(f) { flag = true; }
        ~Parsing() { flag = false; }
    } parsing(parsing_);
    litehtml::document::ptr document =
        litehtml::document::createFromUTF8(html.c_str(), this, &shared_->context);
    const litehtml::element::ptr root = document->root();
    if (!root) return document;
    const auto* bounded = dynamic_cast<const BoundedRoot*>(root.get());
    if (!bounded) throw std::logic_error("the document's root is not the one made for it");
    bound = bounded->Bound();
    if (!bound.fits)
        throw std::invalid_argument("the document takes more than " +
                                    std::to_string(shared_->limits.workSteps) +
                                    " steps to lay out; it is not shown");
    if (ApplyPresentationalStyle(root)) {
        root->refresh_styles();
        root->parse_styles();
    }
    return document;
}

void HtmlDocument::ParseWhole(const std::string& html) {
    document_ = ParsePart(html, bound_);
    if (!document_->root()) return;
    for (const litehtml::element::ptr& meta : document_->root()->select_all("meta")) {
        const char* name = meta->get_attr("name");
        const char* content = meta->get_attr("content");
        if (name && content && strcasecmp(name, "viewport") == 0)
            viewportWidth_ = ViewportWidth(content);
    }
}

float HtmlDocument::Layout(float width, float unitsPerCssPixel) {
    const HtmlEngine::Shared::Work work(*shared_);
    width = std::max(width, 1.0f);
    const int layoutWidth =
        viewportWidth_
            ? *viewportWidth_
            : std::max(1, static_cast<int>(std::lround(width / std::max(unitsPerCssPixel, 0.01f))));
    scale_ = width / static_cast<float>(layoutWidth);
    ClearPainting();
    text_.reset();
    std::optional<int> height;
    if (stretches_) {
        height = LayOutStretches(layoutWidth);
        if (!height) {
            // Laid out whole from now on, as though it had never been cut.
            ClearPainting();
            faces_.clear();
            stretches_.reset();
            ParseWhole(KeepClosingPunctuationInside(*source_));
            source_.reset();
        }
    }
    if (!height) height = LayOutWhole(layoutWidth);
    // The room the painting grew into goes: it is kept as long as the document shows.
    paint_.shrink_to_fit();
    return static_cast<float>(*height) * scale_;
}

void HtmlDocument::ClearPainting() {
    paint_.clear();
    texts_.Clear();
    clips_.clear();
    open_ = {};
}

int HtmlDocument::LayOutWhole(int layoutWidth) {
    if (layoutWidth != width_) {
        width_ = layoutWidth;
        // Media queries were read for the width of the last layout (none at first); the style
        // they give may make boxes that multiply the work.
        if (document_->media_changed() && document_->root())
            bound_ = BoundLayoutWork(document_->root(), shared_->limits);
    }
    document_->render(width_);
    document_->draw(0, 0, 0, nullptr);
    return document_->height();
}

HtmlDocument::StretchDocument HtmlDocument::ParseStretch(const BlockStretches::Stretch& stretch,
                                                         LayoutBound& bound) {
    const BlockStretches& cut = *stretches_;
    const std::string& source = *source_;
    std::string part;
    part.reserve(cut.prefixEnd + (stretch.end - stretch.lead) + (source.size() - cut.suffixBegin));
    part.append(source, 0, cut.prefixEnd);
    part.append(source, stretch.lead, stretch.end - stretch.lead);
    part.append(source, cut.suffixBegin);
    StretchDocument parsed;
    parsed.document = ParsePart(KeepClosingPunctuationInside(part), bound);
    parsed.holder = BlocksHolder(parsed.document->root(), cut.wrappers);
    if (parsed.holder) parsed.blocks = Blocks(parsed.holder);
    if (parsed.blocks.size() < stretch.leads + 1) parsed.holder = nullptr;
    if (!parsed.holder) return parsed;
    // The lead takes its place but paints nothing: the stretch before painted it.
    for (std::size_t b = 0; b < stretch.leads; ++b) Hide(parsed.blocks[b]);
    return parsed;
}

std::optional<int> HtmlDocument::LayOutStretches(int layoutWidth) {
    // Each stretch is parsed at the layout's width, so its media queries hold as parsed.
    width_ = layoutWidth;
    bound_ = {shared_->limits.maxBoxNesting, 0, true};
    int leadTop = 0, height = 0;
    for (const BlockStretches::Stretch& stretch : stretches_->stretches) {
        LayoutBound bound;
        StretchDocument parsed = ParseStretch(stretch, bound);
        bound_ = {std::min(bound_.boxNesting, bound.boxNesting), std::max(bound_.work, bound.work),
                  true};
        if (!parsed.holder) return std::nullopt;
        const std::vector<litehtml::element::ptr>& blocks = parsed.blocks;
        parsed.document->render(width_);
        if (!LaysOutAsBlocks(blocks) || !PaintsNothingAround(parsed.holder)) return std::nullopt;
        // Placed where its lead was laid out in the stretch before.
        const std::size_t leads = stretch.leads;
        const int offset = leads > 0 ? leadTop - blocks[leads - 1]->get_placement().y : 0;
        parsed.document->draw(0, 0, offset, nullptr);
        leadTop = blocks.back()->get_placement().y + offset;
        height = parsed.document->height() + offset;
        parsed = {};
        // The faces were the stretch's own.
        faces_.clear();
    }
    return height;
}

const std::string& HtmlDocument::VisibleText() {
    if (text_) return *text_;
    std::string text;
    if (stretches_) {
        AppendStretchesText(text);
    } else if (scale_ > 0) {
        // The tree is walked, no font is used.
        const std::lock_guard lock(shared_->working);
        if (document_->root()) AppendVisibleText(document_->root(), text);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text_.emplace(std::move(text));
}

void HtmlDocument::AppendStretchesText(std::string& text) {
    if (scale_ == 0) return;
    const HtmlEngine::Shared::Work work(*shared_);
    // Each stretch parsed again as its last layout parsed it: the text of its own blocks.
    for (const BlockStretches::Stretch& stretch : stretches_->stretches) {
        LayoutBound bound;
        StretchDocument parsed = ParseStretch(stretch, bound);
        if (!parsed.holder) return;  // as it was for the layout, which went whole then
        if (stretch.leads == 0) {
            AppendVisibleText(parsed.document->root(), text);
        } else {
            bool after = false;
            for (std::size_t c = 0; c < parsed.holder->get_children_count(); ++c) {
                const litehtml::element::ptr child = parsed.holder->get_child(static_cast<int>(c));
                after = after || child == parsed.blocks[stretch.leads];
                if (after) AppendVisibleText(child, text);
            }
            EndLine(text);
        }
        parsed = {};
        faces_.clear();
    }
}

int HtmlDocument::DrawnSize(int cssSize) const {
    // As a document is parsed (its styles read, before its first layout when it is parsed
    // whole) the faces are measured as a phone of 1080 pixels would draw them.
    const float scale = scale_ > 0 && !parsing_ ? scale_ : ui::kPhoneUnitsPerCssPixel;
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(cssSize) * scale)), 1, 512);
}

engine::Rect HtmlDocument::Scaled(const litehtml::position& p) const {
    return {static_cast<float>(p.x) * scale_, static_cast<float>(p.y) * scale_,
            static_cast<float>(p.width) * scale_, static_cast<float>(p.height) * scale_};
}

litehtml::uint_ptr HtmlDocument::create_font(const litehtml::tchar_t*, int size, int weight,
                                             litehtml::font_style italic, unsigned int decoration,
                                             litehtml::font_metrics* fm) {
    size = std::clamp(size, 1, 512);
    const Face face{size, weight >= 600, italic == litehtml::fontStyleItalic, decoration};
    if (fm) {
        const int drawn = DrawnSize(size);
        TTF_Font* font = shared_->fonts->AtSize(drawn);
        const float toCss = static_cast<float>(size) / static_cast<float>(drawn);
        auto css = [toCss](int pixels) {
            return static_cast<int>(std::lround(static_cast<float>(pixels) * toCss));
        };
        fm->ascent = css(TTF_FontAscent(font));
        fm->descent = css(-TTF_FontDescent(font));
        fm->height = css(TTF_FontHeight(font));
        fm->x_height = fm->ascent / 2;
        // Spaces are drawn where a line under or through the words has to cross them.
        fm->draw_spaces = decoration != litehtml::font_decoration_none;
    }
    faces_.push_back(face);
    return faces_.size();
}

// Faces live as long as the document; litehtml lets go of them only as it ends.
void HtmlDocument::delete_font(litehtml::uint_ptr) {}

int HtmlDocument::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr handle) {
    const Face& face = FaceOf(handle);
    const int drawn = DrawnSize(face.size);
    float width = Measure(text, drawn).advance;
    if (face.bold && width > 0) width += ui::SyntheticBoldOffset(drawn);
    // Measured where it is drawn, in CSS pixels, rounded up so that the glyphs fit their box.
    return static_cast<int>(
        std::ceil(width * static_cast<float>(face.size) / static_cast<float>(drawn)));
}

void HtmlDocument::draw_text(litehtml::uint_ptr, const litehtml::tchar_t* text,
                             litehtml::uint_ptr handle, litehtml::web_color color,
                             const litehtml::position& pos) {
    const Face& face = FaceOf(handle);
    const engine::Color colour = ToColor(color);
    const int drawn = DrawnSize(face.size);
    const engine::Rect at = Scaled(pos);
    ui::WebWords words{at, colour};
    words.SetText(text);
    words.fontSize = static_cast<std::int16_t>(drawn);
    words.bold = face.bold;
    words.italic = face.italic;
    AddWords(words, Measure(text, drawn));
    const auto ascent = static_cast<float>(TTF_FontAscent(shared_->fonts->AtSize(drawn)));
    const float thickness = std::max(1.0f, static_cast<float>(drawn) / 20);
    auto line = [&](float y) { Add(ui::WebBox{{at.x, y, at.width, thickness}, colour}); };
    if (face.decoration & litehtml::font_decoration_underline) line(at.y + ascent + thickness);
    if (face.decoration & litehtml::font_decoration_linethrough) line(at.y + ascent * 2 / 3);
    if (face.decoration & litehtml::font_decoration_overline) line(at.y);
}

HtmlDocument::Glyphs HtmlDocument::Measure(std::string_view text, int drawnSize) const {
    Glyphs glyphs;
    // Glyphs the face cannot draw are skipped, as the text layout skips them.
    for (char32_t c : render::DecodeUtf8(text))
        if (const std::optional<float> advance = shared_->fonts->Advance(drawnSize, c)) {
            glyphs.advance += *advance;
            ++glyphs.count;
        }
    return glyphs;
}

namespace {

constexpr std::string_view kWordJoiner = "\u2060";

// `text` with a word joiner before each of its glyphs after the first.
std::string Joined(std::string_view text, render::FontLibrary& fonts, int drawnSize) {
    std::string joined;
    bool first = true;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = at + ui::CharacterLength(text, at);
        const std::string_view character = text.substr(at, end - at);
        const std::vector<char32_t> decoded = render::DecodeUtf8(character);
        if (!decoded.empty() && fonts.Advance(drawnSize, decoded.front())) {
            if (!first) joined += kWordJoiner;
            first = false;
        }
        joined += character;
        at = end;
    }
    return joined;
}

}  // namespace

void HtmlDocument::AddWords(ui::WebWords words, const Glyphs& glyphs) {
    // How much wider than its glyphs the piece is, for each of them.
    const float spacing =
        glyphs.count > 0 ? (words.rect.width - glyphs.advance) / static_cast<float>(glyphs.count)
                         : 0;
    auto* open =
        open_.item + 1 == paint_.size() ? std::get_if<ui::WebWords>(&paint_.back()) : nullptr;
    // Equal as the same sums of the same numbers are (litehtml places pieces at whole CSS
    // pixels), so that no glyph lands more than a rounding away from where it was put.
    constexpr float kSame = 2e-4f;
    const bool sameLine =
        open && open->color == words.color && open->fontSize == words.fontSize &&
        open->bold == words.bold && open->italic == words.italic && open->rect.y == words.rect.y &&
        open->rect.height == words.rect.height &&
        std::abs(spacing - open_.spacing) * static_cast<float>(glyphs.count) < kSame &&
        glyphs.count > 0 && words.Text().find(kWordJoiner) == std::string::npos;
    const float gap = sameLine ? words.rect.x - (open->rect.x + open->rect.width) : 0;
    const std::optional<float> space =
        sameLine ? shared_->fonts->Advance(words.fontSize, ' ') : std::nullopt;
    const bool touches = sameLine && std::abs(gap) < kSame;
    const bool spaced = sameLine && !touches && space && std::abs(gap - (*space + spacing)) < kSame;
    if (!touches && !spaced) {
        open_ = {paint_.size(), spacing, glyphs.count, false};
        words.SetText(texts_.Keep(words.Text()));
        Add(std::move(words));
        return;
    }
    const bool holdTogether = spacing != 0;
    // The open words' text is the last kept: it grows in its place.
    if (!open_.joined && open_.glyphs > 1 && holdTogether)
        open->SetText(
            texts_.Replace(open->Text(), Joined(open->Text(), *shared_->fonts, open->fontSize)));
    open_.joined = true;
    open->letterSpacing = spacing;
    if (spaced) open->SetText(texts_.Extend(open->Text(), " "));
    if (glyphs.count > 1 && holdTogether)
        open->SetText(
            texts_.Extend(open->Text(), Joined(words.Text(), *shared_->fonts, words.fontSize)));
    else
        open->SetText(texts_.Extend(open->Text(), words.Text()));
    open->rect.width = words.rect.x + words.rect.width - open->rect.x;
}

// Matches the 96 dots per inch in get_media_features, as 96 / 72 is 4 / 3. Whole numbers only: 12
// gives 16 and 10 gives 13.
int HtmlDocument::pt_to_px(int pt) const { return pt * 4 / 3; }

int HtmlDocument::get_default_font_size() const { return HtmlEngine::kBaseFontSize; }

const litehtml::tchar_t* HtmlDocument::get_default_font_name() const { return "sans-serif"; }

void HtmlDocument::draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) {
    using Shape = ui::WebMarker::Shape;
    const Shape shape = marker.marker_type == litehtml::list_style_type_circle   ? Shape::Circle
                        : marker.marker_type == litehtml::list_style_type_square ? Shape::Square
                                                                                 : Shape::Disc;
    if (marker.marker_type == litehtml::list_style_type_none) return;
    Add(ui::WebMarker{Scaled(marker.pos), ToColor(marker.color), shape});
}

void HtmlDocument::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
    if (!src || numbers_.contains(std::string_view(src))) return;
    // A picture the document carries itself is only sized here, from its header, and decoded
    // once it shows; one by address is fetched by the web view under the rules of picture
    // addresses; anything else shows nothing.
    Picture picture;
    if (const std::optional<std::string> bytes = DecodeDataUrl(src)) {
        picture.size = image::ReadImageSize(*bytes);
        if (!picture.size) {
            picture.problem = "not a PNG, JPEG or WebP picture";
        } else if (std::optional<std::string> over = image::OverSizeLimit(*picture.size)) {
            // Never laid out at its stated size: the page would be as large.
            picture.problem = std::move(*over);
            picture.size.reset();
        }
    } else {
        const std::string_view address(src);
        if (!address.starts_with("https://") && !address.starts_with("http://")) return;
        // A document of very many pictures shows the rest as placeholders.
        if (++picturesByAddress_ <= kMaxPicturesByAddress) picture.address = address;
    }
    const auto [entry, added] = numbers_.emplace(src, pictures_.size());
    picture.source = entry->first;
    pictures_.push_back(std::move(picture));
}

const std::string& HtmlDocument::PictureAddress(std::size_t picture) const {
    return pictures_.at(picture).address;
}

bool HtmlDocument::PictureSized(std::size_t picture) const {
    return pictures_.at(picture).size.has_value();
}

ui::WebPictureLoad HtmlDocument::DecodePicture(std::size_t number, ui::PictureBudget& budget) {
    const Picture& picture = pictures_.at(number);
    ui::WebPictureLoad load;
    if (!picture.address.empty() || !picture.problem.empty()) {
        load.error = picture.problem;
        return load;
    }
    // Decoded again from the document's text each time: its bytes are not kept beside it.
    const std::optional<std::string> bytes = DecodeDataUrl(picture.source);
    if (!bytes) return load;
    ui::DecodeRoom decode = ui::ReserveDecodeRoom(*bytes, budget);
    if (decode.size) {
        load.width = decode.size->width;
        load.height = decode.size->height;
    }
    load.noRoom = decode.noRoom;
    load.roomNeeded = decode.needed;
    if (decode.room) load.picture = ui::DecodeInRoom(*bytes, std::move(*decode.room));
    load.error = decode.room ? (load.picture ? "" : "a damaged picture") : decode.problem;
    return load;
}

bool HtmlDocument::SetPicture(std::size_t number, const ui::WebPictureLoad& load) {
    Picture& picture = pictures_.at(number);
    const bool sized = picture.size.has_value();
    if (load.picture) {
        picture.pixels = load.picture;
        picture.size = image::ImageSize{load.picture->width, load.picture->height};
    } else if (load.noRoom && load.width > 0 && load.height > 0) {
        // Its header has been read: it takes its place at its size until its pixels come.
        picture.size = image::ImageSize{load.width, load.height};
    }
    return !sized && picture.size;
}

void HtmlDocument::TakeBackPicture(std::size_t number) { pictures_.at(number).pixels.reset(); }

std::shared_ptr<const ui::Texture> HtmlDocument::PicturePixels(std::size_t number) const {
    return number < pictures_.size() ? pictures_[number].pixels : nullptr;
}

void HtmlDocument::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*,
                                  litehtml::size& size) {
    const auto found = src ? numbers_.find(std::string_view(src)) : numbers_.end();
    const std::optional<image::ImageSize>& known =
        found != numbers_.end() ? pictures_[found->second].size : std::nullopt;
    size.width = known ? known->width : 0;
    size.height = known ? known->height : 0;
}

void HtmlDocument::draw_background(litehtml::uint_ptr, const litehtml::background_paint& bg) {
    if (bg.color.alpha > 0) Add(ui::WebBox{Scaled(bg.clip_box), ToColor(bg.color)});
    if (bg.image.empty()) return;
    const auto found = numbers_.find(bg.image);
    if (found == numbers_.end()) return;
    // A picture without its pixels (still to come, let go of, or not to be had) keeps its place
    // visible: a placeholder of the size the document gives it (none when it gives none).
    const litehtml::position at(bg.position_x, bg.position_y, bg.image_size.width,
                                bg.image_size.height);
    Add(ui::WebPicture{Scaled(at), Scaled(bg.clip_box), static_cast<std::uint32_t>(found->second)});
}

void HtmlDocument::draw_borders(litehtml::uint_ptr, const litehtml::borders& borders,
                                const litehtml::position& p, bool) {
    auto edge = [&](const litehtml::border& border, int x, int y, int w, int h) {
        if (border.width <= 0 || border.style == litehtml::border_style_none ||
            border.style == litehtml::border_style_hidden || border.color.alpha == 0)
            return;
        Add(ui::WebBox{Scaled(litehtml::position(x, y, w, h)), ToColor(border.color)});
    };
    edge(borders.top, p.x, p.y, p.width, borders.top.width);
    edge(borders.bottom, p.x, p.y + p.height - borders.bottom.width, p.width, borders.bottom.width);
    edge(borders.left, p.x, p.y, borders.left.width, p.height);
    edge(borders.right, p.x + p.width - borders.right.width, p.y, borders.right.width, p.height);
}

// The view has no title bar, no pointer shapes, and resolves no addresses.
void HtmlDocument::set_caption(const litehtml::tchar_t*) {}
void HtmlDocument::set_base_url(const litehtml::tchar_t*) {}
void HtmlDocument::set_cursor(const litehtml::tchar_t*) {}
// Linked style sheets are never fetched; a document's own <style> applies.
void HtmlDocument::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {
}
void HtmlDocument::import_css(litehtml::tstring& text, const litehtml::tstring&,
                              litehtml::tstring&) {
    text.clear();
}
// A tapped link opens nothing: articles are read in place.
void HtmlDocument::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}
// A box that hides its overflow clips what it holds (its rounded corners are not followed).
void HtmlDocument::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool,
                            bool) {
    engine::Rect clip = Scaled(pos);
    if (!clips_.empty()) {
        const engine::Rect& outer = clips_.back();
        const float left = std::max(clip.x, outer.x), top = std::max(clip.y, outer.y);
        const float right = std::min(clip.x + clip.width, outer.x + outer.width);
        const float bottom = std::min(clip.y + clip.height, outer.y + outer.height);
        clip = {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    clips_.push_back(clip);
    Add(ui::WebClip{clip});
}

void HtmlDocument::del_clip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    Add(ui::WebClip{clips_.empty() ? std::nullopt : std::optional<engine::Rect>(clips_.back())});
}

// Works byte by byte: in the default C locale only ASCII letters change, and the bytes of longer
// UTF-8 characters stay as they are. Capitalising "well-known fact" gives "Well-known Fact", since
// only white space starts a new word.
void HtmlDocument::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    bool wordStart = true;
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (tt == litehtml::text_transform_uppercase ||
            (tt == litehtml::text_transform_capitalize && wordStart))
            c = static_cast<char>(std::toupper(byte));
        else if (tt == litehtml::text_transform_lowercase)
            c = static_cast<char>(std::tolower(byte));
        wordStart = std::isspace(byte) != 0;
    }
}

void HtmlDocument::get_client_rect(litehtml::position& client) const {
    // A phone's portrait screen as wide as the view.
    client = litehtml::position(0, 0, width_, width_ * 16 / 9);
}

std::shared_ptr<litehtml::element> HtmlDocument::create_element(
    const litehtml::tchar_t* tagName, const litehtml::string_map&,
    const std::shared_ptr<litehtml::document>& document) {
    // The root bounds the layout work; litehtml's own element for every other tag.
    if (strcmp(tagName, "html") == 0)
        return std::make_shared<BoundedRoot>(document, shared_->limits);
    return nullptr;
}

// Takes its size from get_client_rect, so media queries and the layout agree: a view 360 wide
// counts as a screen of 360 by 640.
void HtmlDocument::get_media_features(litehtml::media_features& media) const {
    litehtml::position client;
    get_client_rect(client);
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = client.width;
    media.height = media.device_height = client.height;
    media.color = 8;
    media.color_index = 0;
    media.monochrome = 0;
    media.resolution = 96;
}

void HtmlDocument::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "zh";
    culture = "zh-CN";
}

// Where the words are split decides where lines may break, since litehtml places each piece as a
// unit.
void HtmlDocument::split_text(const char* text,
                              const std::function<void(const litehtml::tchar_t*)>& onWord,
                              const std::function<void(const litehtml::tchar_t*)>& onSpace) {
    SplitWords(text, onWord, onSpace);
}

}  // namespace zephyl::webview
