// Scans what the flows leave behind for secrets:
//   secret_scan DEVSERVER_FOLDER DATA_FOLDER
// the development server's log (DEVSERVER_FOLDER/server.log) and every text file under
// DATA_FOLDER, where each flow leaves its app's data folder: the app's output with the engine's
// log (flow-output.log) and the simulated host's file. One line per file and kind of secret
// found, never the secret; exit status 1 when anything was found, 2 when there is nothing to scan.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "SecretScanner.h"

namespace fs = std::filesystem;
using namespace zephyl::testing_support;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary files (the store's database, screenshots) are no log.
bool IsText(const std::string& content) { return content.find('\0') == std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: secret_scan DEVSERVER_FOLDER DATA_FOLDER\n";
        return 2;
    }
    const fs::path serverFolder = argv[1];
    const fs::path dataFolder = argv[2];
    const fs::path serverLog = serverFolder / "server.log";
    if (!fs::is_regular_file(serverLog) || !fs::is_directory(dataFolder)) {
        std::cerr << "secret scan: no " << serverLog << " or no folder " << dataFolder
                  << ": run the flows first\n";
        return 2;
    }
    std::vector<fs::path> files = {serverLog};
    std::vector<fs::path> hostFiles;
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder)) {
        if (!entry.is_regular_file()) continue;
        files.push_back(entry.path());
        if (entry.path().filename() == "simulated-host.json") hostFiles.push_back(entry.path());
    }
    std::sort(files.begin() + 1, files.end());
    const KnownSecrets known =
        GatherKnownSecrets(serverLog, serverFolder / "app-settings.json", hostFiles);

    std::size_t scanned = 0;
    std::size_t found = 0;
    for (const fs::path& file : files) {
        const std::string content = ReadText(file);
        if (!IsText(content)) continue;
        ++scanned;
        for (const std::string& kind : SecretKindsIn(WithoutWhatIsMeant(file, content), known)) {
            std::cout << "secret scan: " << file.string() << " holds " << kind << "\n";
            ++found;
        }
    }
    std::cout << "secret scan: " << scanned << " files, " << known.credentials.size()
              << " known credentials, " << known.smsCodes.size() << " SMS codes, " << found
              << " findings\n";
    return found == 0 ? 0 : 1;
}
