/*
 * Times one 1/60 s engine step under two loads: a tree of components that do nothing but count
 * frames, and 10,000 queued messages addressed to one component by element name. Both engines
 * write to a log that discards its lines, so printing stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"

namespace zephyl::engine {
namespace {

struct Idle : Component {
    int frames = 0;
    void OnFrame(float) override { ++frames; }
};

struct Sink : Component {
    std::size_t received = 0;
    void OnCreate() override {
        OnMessage("OnGetOaidCallBack", [this](std::string_view) { ++received; });
    }
};

// A screenful of views: 20 panels of 10 rows of 10 cells, one component each.
void BuildIdleTree(Engine& engine) {
    Element& root = engine.CreateRoot("root");
    for (int p = 0; p < 20; ++p) {
        Element& panel = root.CreateChild("panel" + std::to_string(p));
        for (int r = 0; r < 10; ++r) {
            Element& row = panel.CreateChild("row" + std::to_string(r));
            for (int c = 0; c < 10; ++c)
                row.CreateChild("cell" + std::to_string(c)).AddComponent<Idle>();
        }
    }
}

void BM_IdleFrameStep(benchmark::State& state) {
    // Declared before the engine that is given its address, so that it is destroyed after it.
    EngineLog quiet([](EngineLog::Level, std::string_view) {});
    Engine engine(&quiet);
    BuildIdleTree(engine);  // 2,000 cells with 2,000 components (plus 221 containers)
    // An untimed first step keeps any work done only on the tree's first frame out of the loop.
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
}
BENCHMARK(BM_IdleFrameStep);

void BM_PostAndDeliverMessages(benchmark::State& state) {
    EngineLog quiet([](EngineLog::Level, std::string_view) {});
    Engine engine(&quiet);
    Sink& sink =
        engine.CreateRoot("managers").CreateChild("NativeBridgeManager").AddComponent<Sink>();
    for (auto _ : state) {
        // Posting is inside the timed loop, so the rate per message covers queueing as well as
        // delivery.
        for (int i = 0; i < 10000; ++i)
            engine.PostMessage("NativeBridgeManager", "OnGetOaidCallBack", "oaid");
        engine.Step(1.0f / 60);
    }
    benchmark::DoNotOptimize(sink.received);
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PostAndDeliverMessages);

}  // namespace
}  // namespace zephyl::engine
