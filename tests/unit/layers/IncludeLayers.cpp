#include "IncludeLayers.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace zephyl::testing_support {

namespace fs = std::filesystem;

namespace {

struct Layers {
    // A named folder and its layer: 0 is the lowest.
    std::map<std::string, int> folders;
    // Folders whose subfolders are each a folder of their own ("screens/*"), and their layer.
    std::map<std::string, int> eachUnder;
};

Layers ReadLayers(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the layers file " + file.string());
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> folders;
        for (std::string folder; words >> folder;) folders.push_back(folder);
        if (!folders.empty()) lines.push_back(std::move(folders));
    }
    Layers layers;
    const int count = static_cast<int>(lines.size());
    for (int i = 0; i < count; ++i) {
        for (const std::string& folder : lines[i]) {
            const int layer = count - 1 - i;  // the file lists the highest first
            const bool each = folder.ends_with("/*");
            auto& into = each ? layers.eachUnder : layers.folders;
            if (!into.emplace(each ? folder.substr(0, folder.size() - 2) : folder, layer).second)
                throw std::runtime_error(file.string() + " names " + folder + " twice");
        }
    }
    return layers;
}

struct Unit {
    std::string folder;
    int layer = 0;
};

// The named folder a file of `directory` (relative to the root) belongs to: the longest name
// that is the directory or one of its parents, a folder named itself before one of a "/*".
std::optional<Unit> UnitOf(const Layers& layers, const fs::path& directory) {
    for (fs::path d = directory; !d.empty(); d = d.parent_path()) {
        if (auto it = layers.folders.find(d.generic_string()); it != layers.folders.end())
            return Unit{it->first, it->second};
        if (auto it = layers.eachUnder.find(d.parent_path().generic_string());
            it != layers.eachUnder.end())
            return Unit{d.generic_string(), it->second};
    }
    return std::nullopt;
}

std::vector<std::string> QuotedIncludes(const fs::path& file) {
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::ifstream in(file);
    std::vector<std::string> includes;
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, kInclude)) includes.push_back(match[1]);
    return includes;
}

// The file an include names, relative to the root: from the root first, as the build's include
// path has it, then from the including file's folder.
std::optional<fs::path> Resolve(const fs::path& root, const fs::path& from,
                                const std::string& include) {
    for (const fs::path& candidate : {fs::path(include), (from.parent_path() / include)}) {
        const fs::path normal = candidate.lexically_normal();
        if (fs::is_regular_file(root / normal)) return normal;
    }
    return std::nullopt;
}

bool IsSource(const fs::path& file) {
    return file.extension() == ".h" || file.extension() == ".cpp";
}

}  // namespace

std::vector<std::string> IncludesAgainstLayers(const fs::path& root, const fs::path& layersFile) {
    const Layers layers = ReadLayers(layersFile);
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSource(entry.path()))
            files.push_back(fs::relative(entry.path(), root));
    std::sort(files.begin(), files.end());

    std::vector<std::string> problems;
    for (const fs::path& file : files) {
        const std::optional<Unit> from = UnitOf(layers, file.parent_path());
        if (!from) {
            problems.push_back(file.generic_string() + ": its folder is in no layer");
            continue;
        }
        for (const std::string& include : QuotedIncludes(root / file)) {
            const std::optional<fs::path> target = Resolve(root, file, include);
            if (!target) continue;
            const std::optional<Unit> to = UnitOf(layers, target->parent_path());
            if (!to || to->folder == from->folder || to->layer < from->layer) continue;
            problems.push_back(file.generic_string() + " includes " + target->generic_string() +
                               ": " + from->folder +
                               (to->layer == from->layer ? " stands beside " : " is below ") +
                               to->folder);
        }
    }
    return problems;
}

}  // namespace zephyl::testing_support
