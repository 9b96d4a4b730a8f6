#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"
#include "app/DesktopShell.h"
#include "app/FlowHelp.h"
#include "app/HeadlessRun.h"
#include "platform/engine/FreedMemory.h"
#include "platform/flow/FlowRunner.h"

int main(int argc, char** argv) {
    using namespace zephyl;
    // Before any thread starts (the window's runtime starts on one): every thread then shares the
    // one heap, whose freed memory goes back to the system.
    engine::KeepOneHeap();
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    app::AppOptions options;
    try {
        options = app::ParseOptions(args, ZEPHYL_ASSETS_DIR);
    } catch (const std::invalid_argument& e) {
        std::cerr << "zephyl: " << e.what() << "\n" << app::Usage();
        return flow::kFlowUnusable;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.flowHelp) {
        app::WriteFlowHelp(std::cout);
        return 0;
    }
    if (!options.headless) return app::RunDesktopApp(options, std::cerr);
    return app::RunHeadless(options, std::cout, std::cerr);
}
