#pragma once

// litehtml's headers stay inside this module: only HtmlEngine.cpp and HtmlDocument.cpp see them.
#include <litehtml.h>

// Needs the types litehtml.h declares first.
#include <el_text.h>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/ui/WebDocument.h"
#include "platform/webview/BlockStretches.h"
#include "platform/webview/HtmlEngine.h"
#include "platform/webview/LayoutWork.h"
#include "platform/webview/PaintedText.h"

namespace zephyl::render {
class FontLibrary;
}

namespace zephyl::webview {

struct HtmlEngine::Shared {
    // With `open`, the fonts are opened for each piece of work and let go of after it: those
    // of the documents worked on off the loop, whose face holds megabytes of the font's tables
    // and is used only while a long document is parsed and laid out.
    Shared(std::shared_ptr<render::FontLibrary> library, LayoutLimits layoutLimits,
           OpenFonts open = {});
    ~Shared();
    std::shared_ptr<render::FontLibrary> fonts;
    LayoutLimits limits;
    OpenFonts openFonts;
    litehtml::context context;
    // Held while a document of the engine is made, laid out or destroyed (they use the fonts
    // and the context), so that documents may be worked on from any thread, one at a time.
    std::mutex working;
    // A piece of work: `working` held, the fonts open.
    class Work {
    public:
        explicit Work(Shared& shared);
        ~Work();
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;

    private:
        Shared& shared_;
        std::lock_guard<std::mutex> lock_;
    };
};

// One document and litehtml's view of our drawing: litehtml lays it out in CSS pixels, fonts are
// our face at the size a CSS size is drawn at in the view (bold and italic drawn by the web
// view), text is measured by its glyphs' advances at that size, and drawing calls are recorded
// as the document's painting, scaled to the view's units.
//
// Its layout work is bounded (LayoutLimits) as it is parsed, and again when the
// width of a layout changes the style its media queries give. A long document whose blocks
// allow it is parsed anew for each layout, a stretch of blocks at a time (BlockStretches), each
// stretch's work bounded and its litehtml document let go of once its painting is recorded; its
// pictures are numbered as its first layout names them.
class HtmlDocument final : public ui::WebDocument, private litehtml::document_container {
public:
    HtmlDocument(std::shared_ptr<HtmlEngine::Shared> shared,
                 std::shared_ptr<const std::string> html);
    ~HtmlDocument() override;

    // How the last layout's work (or, before one, the document's) was bounded; laid out in
    // stretches, the least nesting and the most work of any stretch.
    const LayoutBound& Bound() const { return bound_; }
    // Whether it is laid out a stretch of blocks at a time.
    bool InStretches() const { return stretches_.has_value(); }

    float Layout(float width, float unitsPerCssPixel) override;
    const std::vector<ui::WebPaintItem>& Paint() const override { return paint_; }
    const std::string& VisibleText() override;
    bool VisibleTextMade() const override { return text_.has_value(); }
    std::size_t PictureCount() const override { return pictures_.size(); }
    const std::string& PictureAddress(std::size_t picture) const override;
    bool PictureSized(std::size_t picture) const override;
    ui::WebPictureLoad DecodePicture(std::size_t picture, ui::PictureBudget& budget) override;
    bool SetPicture(std::size_t picture, const ui::WebPictureLoad& load) override;
    void TakeBackPicture(std::size_t picture) override;
    std::shared_ptr<const ui::Texture> PicturePixels(std::size_t picture) const override;

private:
    struct Face {
        int size;  // CSS pixels
        bool bold;
        bool italic;
        unsigned decoration;
    };
    const Face& FaceOf(litehtml::uint_ptr handle) const { return faces_.at(handle - 1); }
    // Parses `html` as a document of its own, its work bounded (refused when over the budget).
    litehtml::document::ptr ParsePart(const std::string& html, LayoutBound& bound);
    void ParseWhole(const std::string& html);
    // Forgets the painting recorded and the words it was joining.
    void ClearPainting();
    // Lay the document out at width_ and record its painting; answer its height in CSS pixels.
    // In stretches: none when they do not lay out as the whole would.
    int LayOutWhole(int layoutWidth);
    std::optional<int> LayOutStretches(int layoutWidth);
    // A stretch parsed at width_ as a document of its own, its lead hidden; without a holder
    // when its blocks are not where the cut found them.
    struct StretchDocument {
        litehtml::document::ptr document;
        litehtml::element::ptr holder;
        std::vector<litehtml::element::ptr> blocks;
    };
    StretchDocument ParseStretch(const BlockStretches::Stretch& stretch, LayoutBound& bound);
    // The stretches' visible text, each parsed again at width_ (none before a layout).
    void AppendStretchesText(std::string& text);
    // The pixel size a face is drawn (and measured) at in the view.
    int DrawnSize(int cssSize) const;
    engine::Rect Scaled(const litehtml::position& p) const;
    template <class Item>
    void Add(Item item) {
        paint_.emplace_back(std::in_place_type<Item>, std::move(item));
    }
    // A piece of text as the face draws it: its glyphs' advances together, and how many.
    struct Glyphs {
        float advance = 0;
        std::size_t count = 0;
    };
    Glyphs Measure(std::string_view text, int drawnSize) const;
    // Adds words drawn where litehtml put them, to the words painted just before when they
    // continue them on their line (see OpenWords).
    void AddWords(ui::WebWords words, const Glyphs& glyphs);

    // litehtml::document_container
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    // Handles are positions in faces_, so erasing an entry would make every later handle name the
    // wrong face.
    void delete_font(litehtml::uint_ptr font) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redrawOnReady) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& drawPos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* baseUrl) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius,
                  bool validX, bool validY) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tagName, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                    const std::function<void(const litehtml::tchar_t*)>& onSpace) override;

    std::shared_ptr<HtmlEngine::Shared> shared_;
    std::vector<Face> faces_;
    // The pictures the document names, in the order first named, each numbered by its `src`
    // as written (a `data:` address whole). Pictures by address are at most
    // kMaxPicturesByAddress; the rest keep their placeholders.
    struct Picture {
        std::string address;      // empty for a picture the document carries
        std::string_view source;  // its `src`, the key it is numbered by
        std::optional<image::ImageSize> size;
        std::string problem;  // why a picture the document carries cannot be decoded
        std::shared_ptr<const ui::Texture> pixels;
    };
    static constexpr std::size_t kMaxPicturesByAddress = 64;
    std::map<std::string, std::size_t, std::less<>> numbers_;
    std::vector<Picture> pictures_;
    std::size_t picturesByAddress_ = 0;
    std::vector<ui::WebPaintItem> paint_;
    PaintedText texts_;  // of paint_'s words
    // The words painted last, which the next words of their line may join: litehtml lays out
    // every Chinese character as a word of its own, and an item each would take more than the
    // HTML many times over. A piece joins when it starts where they end (or a space's width
    // further) in the same style, and is as much wider than its glyphs for each glyph as theirs
    // (a CSS pixel is not a whole number of the view's units): the view spaces the glyphs by
    // that, those within a piece held together by word joiners (the piece's spacing after its
    // last), so that they land where they did.
    struct OpenWords {
        std::size_t item = 0;    // in paint_, or paint_.size() when none is open
        float spacing = 0;       // each piece's width beyond its glyphs' advances, a glyph
        std::size_t glyphs = 0;  // of the first piece, while it is alone
        bool joined = false;     // whether more than one piece is in it
    };
    OpenWords open_;
    std::vector<engine::Rect> clips_;  // of the boxes being drawn, each inside the one before
    // Made when first asked for after a layout: only flows read it, and it is as long as the
    // document's text.
    std::optional<std::string> text_;
    int width_ = 0;                     // the layout width, CSS pixels
    float scale_ = 0;                   // view units per CSS pixel; 0 before the first layout
    std::optional<int> viewportWidth_;  // a <meta name="viewport"> width of the document's own
    LayoutBound bound_;
    // Fonts made while a document is parsed are measured as a phone draws them, whatever the
    // layout's scale: a document parsed whole is parsed before its first layout.
    bool parsing_ = false;
    // A document laid out in stretches keeps its source, the HTML as handed over (shared with
    // the view that shows it), to parse them again for each layout and for its text.
    std::optional<BlockStretches> stretches_;
    std::shared_ptr<const std::string> source_;
    // Last: it goes first, while the fonts it lets go of are still here.
    litehtml::document::ptr document_;
};

}  // namespace zephyl::webview
