// The article catalogue as its list grows: 10, 1,000 and 10,000 articles from the development
// server (the flow command lengthen-lists), each size in a process of its own when bench/run
// asks for its memory. Figures: a category switch until the new list is built (and the longest
// frame meanwhile: how long the main loop stood still), a frame of scrolling the list with its
// drawing, and the resident memory on the home page before, with the list built and scrolled,
// and after leaving it for the home page.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ScreenOnShow.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Weak.h"
#include "platform/flow/ElementPath.h"
#include "platform/ui/Toggle.h"

namespace zephyl::app {
namespace {

using Clock = std::chrono::steady_clock;

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

// The home page, every list of the user `count` articles long.
std::string HomeSteps(int count) {
    return "tap Vippanel/btn_esc\nlengthen-lists @DEVICE@ " + std::to_string(count) + "\n";
}

// The catalogue with `count` articles in each category, on show once opened.
class Catalogue {
public:
    explicit Catalogue(int count)
        : count_(count),
          steps_(HomeSteps(count)),
          shown_(Screen{"Rarebookpanel", true, steps_.c_str()}) {}

    void Open() {
        shown_.Run("tap Bottompanel/toggleList[1]\nexpect-open Rarebookpanel UI_DEFUALT\n");
        StepUntilBuilt();
    }

    // Switches category as a tap on its toggle does and steps until the new list is built;
    // answers the longest frame. (A flow's tap would add its own frames, paced in real time
    // while covers are on their way.)
    double SwitchCategory() {
        category_ = category_ == 1 ? 2 : 1;
        Find<ui::Toggle>("Rarebookpanel/toggleGroup/" + std::to_string(category_)).SetIsOn(true);
        return StepUntilBuilt();
    }

    // One frame of a drag: the list moves on by a few units, and the frame is drawn.
    void ScrollFrame() {
        engine::Element& content = Content();
        const float y = content.Rect().anchoredPosition.y;
        const float reach = content.LocalRect().height - 1000;
        step_ = y + step_ > reach || y + step_ < 0 ? -step_ : step_;
        content.SetAnchoredPosition({content.Rect().anchoredPosition.x, y + step_});
        shown_.Engine().Step(1.0f / 60);
        shown_.Draw();
    }

    void Leave() {
        shown_.Run("tap Bottompanel/toggleList[0]\nexpect-closed Rarebookpanel\nwait 0.2\n");
    }

private:
    template <class T>
    T& Find(const std::string& path) {
        const flow::Resolution found =
            flow::Resolve(shown_.Engine().Scene(), flow::ElementPath::Parse(path));
        T* component = found.element ? found.element->GetComponent<T>() : nullptr;
        if (!component) throw std::runtime_error(path + ": " + found.problem);
        return *component;
    }

    // Found once: a path through the screen's fields would walk its list of items each time.
    engine::Element& Content() {
        if (engine::Element* content = content_.Get()) return *content;
        const flow::Resolution found = flow::Resolve(
            shown_.Engine().Scene(), flow::ElementPath::Parse("Rarebookpanel/list/content"));
        if (!found.element) throw std::runtime_error(found.problem);
        content_ = found.element;
        return *found.element;
    }

    double StepUntilBuilt() {
        double longest = 0;
        const Clock::time_point give_up = Clock::now() + std::chrono::seconds(60);
        while (Content().ChildCount() != static_cast<std::size_t>(count_) ||
               Content().Child(0)->DestroyPending()) {
            if (Clock::now() > give_up) throw std::runtime_error("the list was not built");
            const Clock::time_point start = Clock::now();
            shown_.Engine().Step(1.0f / 60);
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return longest;
    }

    int count_;
    std::string steps_;
    ScreenOnShow shown_;
    engine::Weak<engine::Element> content_;
    int category_ = 1;
    float step_ = 7;
};

void Catalogue_SwitchCategory(benchmark::State& state) {
    try {
        Catalogue catalogue(static_cast<int>(state.range(0)));
        catalogue.Open();
        double longest = 0;
        for (auto _ : state) longest = std::max(longest, catalogue.SwitchCategory());
        state.counters["longest_frame_ms"] = longest;
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(Catalogue_SwitchCategory)
    ->ArgName("articles")
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

void Catalogue_ScrollFrame(benchmark::State& state) {
    try {
        Catalogue catalogue(static_cast<int>(state.range(0)));
        catalogue.Open();
        for (int i = 0; i < 30; ++i) catalogue.ScrollFrame();  // the first covers on screen
        for (auto _ : state) catalogue.ScrollFrame();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(Catalogue_ScrollFrame)
    ->ArgName("articles")
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// Meant for a process of its own: the resident memory then is the catalogue's.
void Catalogue_Memory(benchmark::State& state) {
    try {
        for (auto _ : state) {
            Catalogue catalogue(static_cast<int>(state.range(0)));
            state.counters["before_MiB"] = ResidentMiB();
            catalogue.Open();
            for (int i = 0; i < 60; ++i) catalogue.ScrollFrame();
            state.counters["built_MiB"] = ResidentMiB();
            catalogue.Leave();
            state.counters["left_MiB"] = ResidentMiB();
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(Catalogue_Memory)
    ->ArgName("articles")
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zephyl::app
