#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/ui/BudgetedPicture.h"
#include "platform/ui/WebDocument.h"

namespace zephyl::ui {

class UiSystem;

// The pictures of the document a web view shows, held within the UI's picture budget. Each is
// loaded once it shows (one whose size the layout does not know yet at once, as the layout
// needs it), let go of when the budget needs room and it has not shown for longer than the
// others, and loaded again once it shows again; meanwhile its placeholder takes its place at its
// size. Pictures by address come from the UI's picture source (none: they stay placeholders);
// those the document carries are decoded on the main loop.
class WebViewPictures {
public:
    // What the view does when a picture comes: lay the document out again (its size was not
    // known), or only paint it again.
    using Changed = std::function<void(bool layOutAgain)>;
    // What the view does when the pixels of a picture are taken back: let go of every reference
    // it has to them, at once, and paint again.
    using LetGo = std::function<void(const Texture* pixels)>;

    WebViewPictures(UiSystem& ui, Changed changed, LetGo letGo);
    WebViewPictures(const WebViewPictures&) = delete;
    WebViewPictures& operator=(const WebViewPictures&) = delete;

    // The document now shown (or none); what was loading for the one before is dropped.
    void Start(WebDocument* document);
    // After each layout: the part of the document the view shows, in the document's units from
    // its top. Starts the loads this calls for.
    void Show(float top, float bottom);
    // The view is not shown at all (its element inactive).
    void HideAll();
    // While the document is laid out on another thread, nothing here touches it: pictures that
    // come or are taken back meanwhile are handed to it once it is back (Resume), and the view
    // is told then. The pixels of one taken back meanwhile go once the document lets go of them.
    void Pause();
    void Resume();

private:
    void Load(std::size_t picture);
    void Take(std::size_t picture, const WebPictureLoad& load);
    void Release(std::size_t picture);
    // Hands the document what came for a picture: its load, or its pixels taken back (none).
    // Answers whether the document must be laid out again.
    bool HandOver(std::size_t picture, const std::optional<WebPictureLoad>& load);

    UiSystem& ui_;
    Changed changed_;
    LetGo letGo_;
    WebDocument* document_ = nullptr;
    std::vector<BudgetedPicture> pictures_;
    std::vector<const Texture*> held_;  // which pixels each picture was given, to let go of
    bool warnedNoRoom_ = false;         // one line a document is enough
    bool paused_ = false;
    // What came for the document while it was away, in order (none: pixels taken back).
    std::vector<std::pair<std::size_t, std::optional<WebPictureLoad>>> waiting_;
    // Lives as long as the current document: an answer for another is dropped.
    std::shared_ptr<const bool> current_;
};

}  // namespace zephyl::ui
