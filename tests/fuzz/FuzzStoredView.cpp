// Feeds the stored-view loader with arbitrary view texts: the input is a stored view
// (prefab/Fuzz.json) built with every component of the app registered, under the app's top layer
// in a headless engine, then a few frames run, and it is destroyed. Every input must be built or
// be refused with a ViewError naming the view (the engine contains what a component's hook
// throws); another exception, a crash or a sanitizer's report is a finding.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzApp.h"
#include "platform/engine/Element.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"

namespace {

// One private folder per process, left behind by design: it holds one small view.
const std::filesystem::path& ViewRoot() {
    static const std::filesystem::path root = [] {
        std::string folder = (std::filesystem::temp_directory_path() / "zephyl-fuzz-XXXXXX");
        if (mkdtemp(folder.data()) == nullptr) abort();
        std::filesystem::create_directory(std::filesystem::path(folder) / "prefab");
        return std::filesystem::path(folder);
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(ViewRoot() / "prefab/Fuzz.json", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    zephyl::fuzzing::FuzzApp& app = zephyl::fuzzing::FuzzApp::ForInput();
    const zephyl::engine::Resources resources(ViewRoot());
    zephyl::engine::ViewLoader loader(resources, app.registry);
    zephyl::engine::Element* top = app.Engine().Scene().FindPath("Startup/UIRoot/TIPS");
    if (top == nullptr) abort();
    zephyl::engine::Element* view = nullptr;
    try {
        view = &loader.Instantiate("Fuzz", *top);
    } catch (const zephyl::engine::ViewError&) {
        return 0;
    }
    app.Step(2);
    // Gone for the next input, as a screen closed.
    view->Destroy();
    app.Step(1);
    return 0;
}
