#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/ui/BudgetedPicture.h"

namespace zephyl::ui {
struct Sprite;
struct WebPictureLoad;
}  // namespace zephyl::ui

namespace zephyl::webrequest {

// Shows the picture at an address in its element's Image, within the UI's picture budget. The
// picture is downloaded through the UI's picture source (UiSystem::SetWebPictures: the app's
// PictureFetcher, a few transfers and decodes at a time) while the element is active, and drawn
// untinted once it comes; until then the image keeps its own colour as the placeholder. A
// download no longer wanted (the element inactive or gone) is dropped before it starts, or its
// answer after it. Without a picture source nothing is downloaded. While the element is
// inactive the picture may be let go of when the budget needs room, the image going back to its
// placeholder until it is active again and the picture downloaded again. Once drawn, its pixels
// are the renderer's upload alone (still counted in the budget); a renderer that needs them
// anew (a resized window's) has the picture downloaded again. A picture the budget has no room
// for is asked for again once the budget has changed; one that cannot be had writes
// one line to the engine's error log and leaves the image as it was.
class DownloadedImage final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DownloadedImage";

    DownloadedImage();
    ~DownloadedImage() override;

    // Shows the picture at `address` in place of any before it.
    void Show(std::string address);
    // Whether a download (or its decoding) is under way.
    bool Downloading() const { return fetching_ != nullptr; }

protected:
    void OnEnable() override;
    void OnFrame(float dt) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StartIfWanted();
    void Finish(const ui::WebPictureLoad& load);
    // Puts the image back to its placeholder and lets go of the picture.
    void LetGo();

    std::optional<std::string> address_;
    // Held while a download is wanted; its answer is taken only while this one is held.
    std::shared_ptr<const bool> fetching_;
    ui::BudgetedPicture picture_;
    std::shared_ptr<const ui::Sprite> sprite_;
    std::optional<engine::Color> placeholder_;  // the image's colour before any picture came
    bool warnedNoRoom_ = false;
};

}  // namespace zephyl::webrequest
