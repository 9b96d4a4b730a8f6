#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ResidentSet.h"
#include "TestPictures.h"
#include "WebViewFixture.h"
#include "platform/image/ImageCodec.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/WebView.h"
#include "platform/webview/HtmlEngine.h"

namespace zephyl::ui {
namespace {

using testing_support::DataAddress;
using testing_support::SolidWebP;

constexpr std::size_t kGiB = std::size_t{1} << 30;

// The largest picture allowed, 4096 × 4096, in a few hundred bytes.
const std::string& LargestWebP() {
    static const std::string webp = SolidWebP(image::kMaxSide, image::kMaxSide, 0x3366AAFF);
    return webp;
}

class WebViewPicturesTest : public testing_support::WebViewFixture {
protected:
    WebViewPicturesTest() {
        engine.Log().SetSink([this](engine::EngineLog::Level, std::string_view line) {
            warnings.emplace_back(line);
        });
    }
    // The pixels the view draws now.
    static std::set<const Texture*> Drawn(const WebView& view) {
        std::set<const Texture*> drawn;
        for (const WebLayer& layer : view.Layers())
            if (layer.fill == WebLayer::Fill::Picture && layer.mesh.VertexCount() > 0)
                drawn.insert(layer.picture.get());
        return drawn;
    }
    std::size_t WarningsWith(const std::string& text) const {
        return static_cast<std::size_t>(std::count_if(
            warnings.begin(), warnings.end(),
            [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    std::vector<std::string> warnings;
};

// A picture stating 23000 × 23000 pixels in an article of 86 KB is refused from its header: no
// room is set aside, the page is not laid out at its size, one line says why, the words show.
TEST_F(WebViewPicturesTest, APictureStatingTwentyThreeThousandSquareIsRefusedBeforeDecoding) {
    std::string words;
    while (words.size() < 86 * 1024) words += "<p>" + std::string(60, 'w') + " more words.</p>";
    const std::string picture =
        "<img src='" + DataAddress("image/png", testing_support::PngStating(23000, 23000)) + "'>";
    WebView& view = Loaded("<p>before</p>" + words + "<p>after</p>");
    const float height = view.ContentHeight();
    const std::size_t idle = testing_support::ResidentBytes();
    testing_support::ResetPeakResidentSet();
    Show(view, "<p>before</p>" + picture + words + "<p>after</p>");
    Step(2);
    EXPECT_NE(view.VisibleText().find("after"), std::string::npos);
    EXPECT_LT(view.ContentHeight() - height, 23000 * kPhoneUnitsPerCssPixel / 100)
        << "laid out at its stated size";
    EXPECT_EQ(ui.Pictures().Peak(), 0u);
    EXPECT_EQ(WarningsWith("23000x23000 pixels is over the limit of 4096x4096"), 1u);
    if (testing_support::kResidentSetBoundsMemory) {
        EXPECT_LT(testing_support::PeakResidentBytes() - idle, std::size_t{64} << 20);
    }
}

// Three hundred pictures of 4096 × 4096 in one document: those that show are decoded, as many as
// the budget holds (the others show placeholders, said once); scrolled away they are released
// for those that show instead, and decoded again when they show again. The budget is never
// overdrawn, and the process stays within 1 GiB of what it took before.
TEST_F(WebViewPicturesTest, ThreeHundredLargestPicturesStayWithinTheBudget) {
    // Each address its own, the bytes alike.
    const std::string address = DataAddress("image/webp", LargestWebP());
    const std::string base64 = address.substr(address.find(',') + 1);
    std::string document;
    for (int i = 0; i < 300; ++i)
        document += "<p><img width='60' height='60' src='data:image/webp;n=" + std::to_string(i) +
                    ";base64," + base64 + "'></p>";
    WebView& view = Loaded("<p>idle</p>");
    const std::size_t idle = testing_support::ResidentBytes();
    testing_support::ResetPeakResidentSet();
    Show(view, document);
    Step();
    const PictureBudget& budget = ui.Pictures();
    const std::set<const Texture*> top = Drawn(view);
    ASSERT_GE(top.size(), 2u);
    EXPECT_LE(budget.Used(), budget.Limit());
    EXPECT_EQ(WarningsWith("no room in the picture budget"), 1u) << "more show than fit";

    // The first picture's pixels, watched without holding them.
    std::weak_ptr<const Texture> first;
    for (const WebLayer& layer : view.Layers())
        if (layer.picture && first.expired()) first = layer.picture;
    ASSERT_FALSE(first.expired());
    for (const float at : {0.5f, 1.0f}) {
        view.ScrollBy(view.MaxScroll() * at - view.Scroll());
        Step(2);
        EXPECT_GE(Drawn(view).size(), 2u) << at;
    }
    EXPECT_TRUE(first.expired()) << "released for those shown since";
    view.ScrollBy(-view.MaxScroll());
    Step(2);
    const std::set<const Texture*> again = Drawn(view);
    EXPECT_EQ(again.size(), top.size()) << "the top's pictures decoded again";

    EXPECT_LE(budget.Peak(), budget.Limit());
    if (testing_support::kResidentSetBoundsMemory) {
        EXPECT_LT(testing_support::PeakResidentBytes() - idle, kGiB);
    }
}

}  // namespace
}  // namespace zephyl::ui
