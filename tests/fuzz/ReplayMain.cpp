// The driver of a fuzz target in a build without libFuzzer: runs the target once on every file
// of the folders (or the files) it is given, in name order, so the test command replays each
// target's seeds with the ordinary compiler, and under the sanitizers in a sanitized build.
// A finding crashes or aborts the process, as under the fuzzer.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given(argv[i]);
        if (std::filesystem::is_directory(given)) {
            for (const auto& entry : std::filesystem::directory_iterator(given))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(given)) {
            inputs.push_back(given);
        } else {
            std::cerr << "fuzz replay: no input file or folder " << given << "\n";
            return 2;
        }
    }
    if (inputs.empty()) {
        std::cerr << "fuzz replay: no inputs\n";
        return 2;
    }
    std::sort(inputs.begin(), inputs.end());
    for (const std::filesystem::path& path : inputs) {
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "fuzz replay: " << inputs.size() << " inputs, no finding\n";
    return 0;
}
