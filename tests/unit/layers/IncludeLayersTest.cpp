/*
 * Checks the include checker in two ways: on the real source tree, which must give no problems,
 * and on small trees written to scratch directories with known violations. Each small tree gets
 * its own layers file and sources, and the returned lines are compared word for word. The last
 * test covers layers files that cannot be used.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "IncludeLayers.h"
#include "TestFiles.h"

namespace zephyl::testing_support {
namespace {

namespace fs = std::filesystem;

// The problems are joined into one text so that a failing run lists every offending include at
// once.
TEST(IncludeLayersTest, EveryIncludeOfTheSourceTreeKeepsToItsLayers) {
    const fs::path src = fs::path(ZEPHYL_SOURCE_DIR) / "src";
    const std::vector<std::string> problems = IncludesAgainstLayers(src, src / "layers.txt");
    std::string all;
    for (const std::string& problem : problems) all += problem + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// A small tree of three layers: app over the side-by-side net and bridge, over core.
constexpr std::string_view kLayers = "# highest first\napp\nnet bridge\ncore\nscreens/*\n";

// An empty list of problems means that the tree keeps to its layers.
struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;  // path, content
    std::vector<std::string> problems;
};

TEST(IncludeLayersTest, AnIncludeAgainstTheLayersIsNamed) {
    const std::vector<Case> cases = {
        {"down, within a folder, a subfolder, from beside the file, a system header",
         {{"app/Main.cpp", "#include \"net/Http.h\"\n#include \"app/Main.h\"\n"},
          {"app/Main.h", "#include \"core/Bus.h\"\n#include <vector>\n#include \"zlib.h\"\n"},
          {"net/Http.h", "#include \"internal/Parts.h\"\n"},
          {"net/internal/Parts.h", "  #  include \"core/Bus.h\"\n"},
          {"core/Bus.h", ""}},
         {}},
        {"up",
         {{"core/Bus.h", "#include \"app/Main.h\"\n"}, {"app/Main.h", ""}},
         {"core/Bus.h includes app/Main.h: core is below app"}},
        {"up from a subfolder, resolved beside the file",
         {{"core/deep/Bus.cpp", "#include \"../../net/Http.h\"\n"}, {"net/Http.h", ""}},
         {"core/deep/Bus.cpp includes net/Http.h: core is below net"}},
        {"sideways",
         {{"net/Http.cpp", "#include \"bridge/Host.h\"\n"}, {"bridge/Host.h", ""}},
         {"net/Http.cpp includes bridge/Host.h: net stands beside bridge"}},
        {"between the folders of a \"/*\"",
         {{"screens/home/Home.cpp", "#include \"screens/shop/Shop.h\"\n"},
          {"screens/shop/Shop.h", "#include \"screens/shop/Rules.h\"\n"},
          {"screens/shop/Rules.h", ""}},
         {"screens/home/Home.cpp includes screens/shop/Shop.h: screens/home stands beside "
          "screens/shop"}},
        {"a folder of no layer",
         {{"tools/Tool.cpp", "#include \"core/Bus.h\"\n"}, {"core/Bus.h", ""}},
         {"tools/Tool.cpp: its folder is in no layer"}},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so an include cannot resolve to a file of another case.
        const ScratchDirectory tree;
        WriteFile(tree / "layers.txt", kLayers);
        for (const auto& [path, content] : c.files) {
            // Paths such as net/internal/Parts.h need their folders before the file can be
            // written.
            fs::create_directories((tree / path).parent_path());
            WriteFile(tree / path, content);
        }
        // Order counts as well: problems follow the sorted paths of the including files.
        EXPECT_EQ(IncludesAgainstLayers(tree.Path(), tree / "layers.txt"), c.problems) << c.what;
    }
}

TEST(IncludeLayersTest, ALayersFileThatNamesAFolderTwiceIsRefused) {
    const ScratchDirectory tree;
    // The name app is first entered for layer 1; its second entry, for layer 0, is refused and
    // throws.
    WriteFile(tree / "layers.txt", "app\ncore app\n");
    EXPECT_THROW(IncludesAgainstLayers(tree.Path(), tree / "layers.txt"), std::runtime_error);
    EXPECT_THROW(IncludesAgainstLayers(tree.Path(), tree / "missing.txt"), std::runtime_error);
}

}  // namespace
}  // namespace zephyl::testing_support
