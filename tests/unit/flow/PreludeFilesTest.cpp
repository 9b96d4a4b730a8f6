#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "TestFiles.h"
#include "platform/flow/PreludeFiles.h"

namespace zephyl::flow {
namespace {

using testing_support::ScratchDirectory;
using testing_support::WriteFile;

std::string Problem(const PreludeSource& preludes, const std::string& name) {
    try {
        preludes(name);
        return "";
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
}

TEST(PreludeFilesTest, ThePreludesFolderNearestTheFlowHoldsThem) {
    ScratchDirectory root;
    std::filesystem::create_directories(root / "flows/preludes");
    std::filesystem::create_directories(root / "flows/home/preludes");
    std::filesystem::create_directories(root / "flows/shop");
    WriteFile(root / "flows/preludes/start.flow", "tap A/b\n");
    WriteFile(root / "flows/home/preludes/start.flow", "tap A/home\n");
    // A flow of shop/ reads the preludes above it; one of home/ its own folder's first.
    EXPECT_EQ(PreludesBeside(root / "flows/shop/x.flow")("start"), "tap A/b\n");
    EXPECT_EQ(PreludesBeside(root / "flows/home/x.flow")("start"), "tap A/home\n");
    const std::string missing = Problem(PreludesBeside(root / "flows/shop/x.flow"), "gone");
    EXPECT_NE(missing.find("no prelude gone ("), std::string::npos) << missing;
    EXPECT_NE(missing.find("flows/preludes/gone.flow)"), std::string::npos) << missing;
}

TEST(PreludeFilesTest, AFlowWithNoPreludesFolderAboveItIsToldSo) {
    ScratchDirectory root;
    // The scratch folder lies under the system's temporary folder, which has no preludes folder.
    const std::string problem = Problem(PreludesBeside(root / "x.flow"), "start");
    EXPECT_NE(problem.find("no preludes folder beside "), std::string::npos) << problem;
}

}  // namespace
}  // namespace zephyl::flow
