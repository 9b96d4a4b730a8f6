// Feeds the settings file reader with arbitrary file contents. Every input must be read or be
// refused with a SettingsError (one line naming the problem); another exception, a crash or a
// sanitizer's report is a finding.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "startup/SettingsFile.h"

namespace {

// One private folder per process, left behind by design: it holds one small file.
const std::filesystem::path& SettingsPath() {
    static const std::filesystem::path path = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "zephyl-fuzz-XXXXXX");
        if (mkdtemp(folder.data()) == nullptr) abort();
        return std::filesystem::path(folder) / "settings.json";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(SettingsPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    try {
        zephyl::ReadSettingsFile(SettingsPath());
    } catch (const zephyl::SettingsError&) {
    }
    return 0;
}
