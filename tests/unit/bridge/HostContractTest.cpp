#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bridge/HostMethods.h"

namespace zephyl {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTableHeader = "| host method | arguments | answers |";

// The rows of the host table in the project's documents (README.md, then docs/), as written.
std::vector<std::string> DocumentedRows() {
    std::vector<fs::path> documents = {fs::path(ZEPHYL_SOURCE_DIR) / "README.md"};
    if (const fs::path docs = fs::path(ZEPHYL_SOURCE_DIR) / "docs"; fs::is_directory(docs))
        for (const fs::directory_entry& entry : fs::directory_iterator(docs))
            if (entry.path().extension() == ".md") documents.push_back(entry.path());
    for (const fs::path& document : documents) {
        std::ifstream in(document);
        std::string line;
        while (std::getline(in, line) && line != kTableHeader) {
        }
        if (!in) continue;
        std::getline(in, line);  // the line under the header
        std::vector<std::string> rows;
        while (std::getline(in, line) && line.starts_with("|")) rows.push_back(line);
        return rows;
    }
    return {};
}

TEST(HostContractTest, TheDocumentedHostTableIsTheContract) {
    std::vector<std::string> contract;
    for (const HostMethodContract& method : kHostContract)
        contract.push_back("| `" + std::string(method.name) + "` | " +
                           std::to_string(method.arguments) + " | " + std::string(method.answers) +
                           " |");
    EXPECT_EQ(DocumentedRows(), contract) << "the table under \"" << kTableHeader
                                          << "\" in docs/android.md differs from kHostContract";
}

TEST(HostContractTest, EveryMethodIsFoundByItsNameAndNoOtherIs) {
    for (const HostMethodContract& method : kHostContract)
        EXPECT_EQ(FindHostMethod(method.name), &method) << method.name;
    EXPECT_EQ(FindHostMethod("savedata"), nullptr);
    EXPECT_EQ(FindHostMethod(""), nullptr);
}

}  // namespace
}  // namespace zephyl
