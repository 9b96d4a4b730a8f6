/*
 * Runs the built executable headless on small flow scripts and judges it from outside, by its exit
 * status, its output and the picture it writes. RunFlow writes the script and starts the program;
 * Load and At then turn the PNG into pixels that can be compared.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestFiles.h"
#include "platform/image/ImageCodec.h"

namespace zephyl {
namespace {

namespace fs = std::filesystem;

struct Rgba {
    int r, g, b;
};

class ScreenshotFlowTest : public ::testing::Test {
protected:
    // Runs a headless flow at 450 × 800 and answers the exit status.
    int RunFlow(const std::string& flow, const std::string& extra = "") {
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before the program reads it.
        std::ofstream(dir / "shot.flow") << flow;
        const std::string command =
            std::string(ZEPHYL_EXECUTABLE) + " --headless --window 450x800 --assets " +
            ZEPHYL_SOURCE_DIR + "/tests/fixtures/assets --flow " + (dir / "shot.flow").string() +
            " " + extra + " > " + (dir / "out.txt").string();
        return WEXITSTATUS(std::system(command.c_str()));
    }

    std::shared_ptr<image::Pixels> Load(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return image::DecodeImage(bytes.str());
    }

    static Rgba At(const image::Pixels& t, int x, int y) {
        // Rows follow one another from the top, four bytes to a pixel: at width 450, x 2 and y 1
        // begin at byte (450 + 2) * 4 = 1808.
        const std::size_t i = (static_cast<std::size_t>(y) * t.width + x) * 4;
        return {t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]};
    }

    testing_support::ScratchDirectory dir;
};

TEST_F(ScreenshotFlowTest, AFlowsScreenshotShowsShapesAndChineseText) {
    const fs::path shot = dir / "panel.png";
    ASSERT_EQ(RunFlow("show ToolkitPanel\nwait 0.1\nscreenshot " + shot.string() + "\n"), 0);
    auto picture = Load(shot);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 450);
    EXPECT_EQ(picture->height, 800);

    // "btn_ok": a white 300 × 120 box at (-200, 650) from the canvas centre,
    // labelled "确定" in dark grey; the canvas is 1080 × 1920 at 5/12.
    const int left = (540 - 200 - 150) * 450 / 1080, right = (540 - 200 + 150) * 450 / 1080;
    // Canvas y grows upwards and image y downwards, hence 960 - 650. The box becomes x 79 to 204
    // and y 104 to 154.
    const int top = (960 - 650 - 60) * 800 / 1920, bottom = (960 - 650 + 60) * 800 / 1920;
    const Rgba corner = At(*picture, left + 2, top + 2);
    EXPECT_EQ(corner.r + corner.g + corner.b, 3 * 255);
    int ink = 0;
    // The box is white, so dark pixels inside it can only come from the label.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (At(*picture, x, y).r < 120) ++ink;
    EXPECT_GT(ink, 40) << "the label's glyphs";
}

TEST_F(ScreenshotFlowTest, AnUnwritableScreenshotFailsTheFlowWithTheFileNamed) {
    // No file can be created under /proc, not even by root, so the write fails on any Linux
    // machine.
    EXPECT_EQ(RunFlow("show ToolkitPanel\nscreenshot /proc/nowhere/x.png\n"), 1);
    std::ifstream out(dir / "out.txt");
    std::stringstream report;
    report << out.rdbuf();
    EXPECT_NE(report.str().find("/proc/nowhere/x.png"), std::string::npos) << report.str();
}

}  // namespace
}  // namespace zephyl
