#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

struct ArticleSummary;
class WebData;

// One article of the catalogue's list: its cover, title, the category's subtitle and the read
// button. The element is named by its position in the list, which is what the read button
// stores for the reader's navigation.
class RareBookViewItem final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "RareBookViewItem";

    // Fills the item and starts downloading its cover.
    void InitData(const ArticleSummary& summary, std::string_view subtitle);
    const std::string& Id() const { return id; }
    std::string ShownTitle() const;

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    // Shows the cover from its address (webrequest::DownloadedImage on the icon); the icon keeps
    // its picture when that fails.
    void LoadImage(std::string url);
    void Read();
    // The read button reads as loading while its article is on its way.
    engine::Routine ShowReading();

    engine::Weak<ui::Image> icon;
    engine::Weak<ui::Text> title;
    engine::Weak<ui::Text> sub_title;
    engine::Weak<ui::Button> btn_read;
    std::string id;
    std::weak_ptr<WebData> reading_;
};

}  // namespace zephyl
