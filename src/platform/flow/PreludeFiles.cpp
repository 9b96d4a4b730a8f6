/*
 * Finds a named prelude for a flow and reads its text. PreludesBeside only captures the flow's
 * path; the function it returns searches upward for the folder and reads the whole file on each
 * call, so nothing is cached between calls. A missing folder or file is reported as
 * std::invalid_argument.
 */
#include "platform/flow/PreludeFiles.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace zephyl::flow {

namespace {

std::optional<std::filesystem::path> NearestPreludeFolder(const std::filesystem::path& flowFile) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(flowFile, error).parent_path();
    for (;;) {
        if (std::filesystem::is_directory(folder / "preludes", error)) return folder / "preludes";
        // The root is its own parent, so the climb has to end here: for /a/b/x.flow the folders
        // tried are /a/b, /a and /.
        if (!folder.has_relative_path()) return std::nullopt;
        folder = folder.parent_path();
    }
}

}  // namespace

PreludeSource PreludesBeside(const std::filesystem::path& flowFile) {
    return [flowFile](const std::string& name) {
        const std::optional<std::filesystem::path> folder = NearestPreludeFolder(flowFile);
        if (!folder)
            throw std::invalid_argument("no preludes folder beside " + flowFile.string() +
                                        " or above it");
        const std::filesystem::path file = *folder / (name + ".flow");
        std::error_code error;
        std::ifstream in(file, std::ios::binary);
        if (!std::filesystem::is_regular_file(file, error) || !in.is_open())
            throw std::invalid_argument("no prelude " + name + " (" + file.string() + ")");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
}

}  // namespace zephyl::flow
