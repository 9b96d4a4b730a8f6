/*
 * Pins down when, and in what order, the engine calls a component's hooks. Recorders write their
 * calls into a journal under their own name, and the tests compare it whole, so a missing,
 * repeated or misplaced call fails. Creating and enabling happen as a component is added to an
 * active element, while the first show and the frame hooks come from Engine::Step. Destruction
 * comes at the end of a step, in slices over several steps, or with the engine's own end.
 */
#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Weak.h"

namespace zephyl::engine {
namespace {

using testing_support::Recorder;
using Journal = std::vector<std::string>;
constexpr float kDt = 1.0f / 60;

TEST(HooksTest, CreateThenFirstShowThenFrames) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.CreateRoot("e").AddComponent<Recorder>(&journal, "r");
    // Both hooks have run before AddComponent returned; the first show has to wait for a step.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable"}));

    engine.Step(kDt);
    engine.Step(kDt);
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:firstshow", "r:frame", "r:late",
                                "r:frame", "r:late"}));
}

TEST(HooksTest, FirstShowOnceEvenWhenReactivated) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Element& e = engine.CreateRoot("e");
    e.AddComponent<Recorder>(&journal, "r");
    engine.Step(kDt);
    e.SetActive(false);
    engine.Step(kDt);  // inactive: no frame
    e.SetActive(true);
    engine.Step(kDt);
    // The second enable brings no new create or first show, and the step taken while inactive left
    // no entry at all.
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:firstshow", "r:frame", "r:late",
                                "r:disable", "r:enable", "r:frame", "r:late"}));
}

TEST(HooksTest, InactiveElementIsCreatedOnlyWhenFirstActivated) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Element& parent = engine.CreateRoot("parent");
    parent.SetActive(false);
    // The child's own flag is on; its inactive parent alone holds back even the create hook.
    parent.CreateChild("child").AddComponent<Recorder>(&journal, "r");
    engine.Step(kDt);
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    engine.Step(kDt);
    EXPECT_EQ(journal, (Journal{"r:create", "r:enable", "r:firstshow", "r:frame", "r:late"}));
}

TEST(HooksTest, DestroyRunsDisableAndDestroyAtTheEndOfTheFrame) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Element& e = engine.CreateRoot("e");
    Recorder& r = e.AddComponent<Recorder>(&journal, "r");
    engine.Step(kDt);
    // Drops the start-up calls, so what follows is the destruction alone.
    journal.clear();

    e.Destroy();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(e.GetComponent<Recorder>(), &r);  // still there until the frame ends
    engine.Step(kDt);
    // The doomed element still gets its frame and late calls in this step, because removal comes
    // after them.
    EXPECT_EQ(journal, (Journal{"r:frame", "r:late", "r:disable", "r:destroy"}));
    journal.clear();
    // One more step shows that nothing is called on it, or destroyed, a second time.
    engine.Step(kDt);
    EXPECT_TRUE(journal.empty());
}

// A long list emptied: its items leave the tree at once, disabled, and are destroyed a slice a
// frame after, each once, the engine asking for frames until the last is gone.
TEST(HooksTest, ChildrenDestroyedOverFramesLeaveAtOnceAndGoASliceAFrame) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    Element& list = engine.CreateRoot("list");
    // Must be more than the engine destroys in one frame, or the check that the last item survives
    // the first step would fail.
    constexpr int kItems = 5000;
    for (int i = 0; i < kItems; ++i) {
        Element& item = list.CreateChild(std::to_string(i));
        // Only the two ends write to the journal, which keeps it short and shows the order; the
        // items between have a component to tear down but no journal.
        if (i == 0 || i == kItems - 1)
            item.AddComponent<Recorder>(&journal, i == 0 ? "first" : "last");
        else
            item.AddComponent<Recorder>();
    }
    // Weak handles, because the items outlast their place in the list and then die, and a plain
    // reference could not tell when.
    const Weak<Element> first = list.Child(0);
    const Weak<Element> last = list.Child(kItems - 1);
    engine.Step(kDt);
    journal.clear();

    list.DestroyChildrenOverFrames();
    EXPECT_EQ(list.ChildCount(), 0u);
    // The disable calls came from within the call itself, before any step.
    EXPECT_EQ(journal, (Journal{"first:disable", "last:disable"}));
    // Out of the tree but not yet destroyed: the items have no parent and are marked as pending.
    ASSERT_TRUE(first && last);
    EXPECT_TRUE(first->DestroyPending());
    EXPECT_EQ(first->Parent(), nullptr);

    engine.Step(kDt);
    EXPECT_FALSE(first);
    EXPECT_TRUE(last) << "all of them went in one frame";
    EXPECT_TRUE(engine.NextFrameRequested());
    // Counts the step just taken. The limit of 100 ends the loop if the last item never goes, and
    // the check after it then reports that.
    int frames = 1;
    while (last && frames < 100) {
        engine.Step(kDt);
        ++frames;
    }
    EXPECT_FALSE(last);
    // The first item goes before the last, and neither is disabled again on its way out.
    EXPECT_EQ(journal, (Journal{"first:disable", "last:disable", "first:destroy", "last:destroy"}));
    engine.Step(kDt);
    EXPECT_FALSE(engine.NextFrameRequested());
}

TEST(HooksTest, TeardownDestroysWhatWaitsToBeDestroyedOverFrames) {
    Journal journal;
    {
        // The inner scope ends the engine straight after the list is emptied, with no step in
        // between, so its teardown has to finish the whole queue.
        Engine engine;
        Element& list = engine.CreateRoot("list");
        for (int i = 0; i < 3000; ++i) list.CreateChild(std::to_string(i)).AddComponent<Recorder>();
        list.CreateChild("last").AddComponent<Recorder>(&journal, "last");
        engine.Step(kDt);
        list.DestroyChildrenOverFrames();
    }
    // The disable belongs to the emptying and the destroy to the teardown; each appears once.
    EXPECT_EQ(journal, (Journal{"last:create", "last:enable", "last:firstshow", "last:frame",
                                "last:late", "last:disable", "last:destroy"}));
}

TEST(HooksTest, FailingFrameHookDoesNotStopOthersOrLaterFrames) {
    std::vector<std::string> errors;
    // Keeps errors only. The log is declared before the engine, which holds a pointer to it, and
    // so is destroyed after it.
    EngineLog log([&](EngineLog::Level level, std::string_view line) {
        if (level == EngineLog::Level::Error) errors.emplace_back(line);
    });
    Journal journal;
    Engine engine(&log);
    Element& root = engine.CreateRoot("root");
    root.CreateChild("a").AddComponent<Recorder>(&journal, "a").throwInFrame = true;
    Recorder& b = root.CreateChild("b").AddComponent<Recorder>(&journal, "b");

    engine.Step(kDt);
    engine.Step(kDt);
    // Two steps give b two frames and a two errors: a failing component is neither switched off
    // nor allowed to hold up its neighbour.
    EXPECT_EQ(b.frames, 2);
    ASSERT_EQ(errors.size(), 2u);
    // The message must name the hook, the exception's text and the element, enough to find the
    // culprit.
    EXPECT_NE(errors[0].find("OnFrame"), std::string::npos);
    EXPECT_NE(errors[0].find("boom in a"), std::string::npos);
    EXPECT_NE(errors[0].find("'a'"), std::string::npos);
}

// What a frame creates (a screen a tap opened) is drawn in that frame: its first show comes before
// the draw, its frames from the next frame on.
TEST(HooksTest, ComponentAddedDuringFrameIsFirstShownBeforeThatFrameIsDrawn) {
    // Adds a child from within its own frame hook, but only while it has none, so the second step
    // does not spawn another.
    struct Spawner : Component {
        Journal* journal;
        explicit Spawner(Journal* j) : journal(j) {}
        void OnFrame(float) override {
            if (GetElement().ChildCount() == 0)
                GetElement().CreateChild("spawned").AddComponent<testing_support::Recorder>(journal,
                                                                                            "s");
        }
    };
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    // Marks in the journal where drawing falls among the hooks.
    engine.AddStage(Engine::Stage::Draw, [&](float) { journal.push_back("draw"); });
    engine.CreateRoot("root").AddComponent<Spawner>(&journal);
    engine.Step(kDt);
    // There is no "s:frame" yet: the child arrived during the frame calls and joins them from the
    // next step.
    EXPECT_EQ(journal, (Journal{"s:create", "s:enable", "s:firstshow", "draw"}));
    engine.MarkChanged();
    engine.Step(kDt);
    EXPECT_EQ(journal, (Journal{"s:create", "s:enable", "s:firstshow", "draw", "s:frame", "s:late",
                                "draw"}));
}

TEST(HooksTest, PauseReachesCreatedComponentsOnceEachWay) {
    struct Pausable : Component {
        // Keeps the values in order with repeats, so a second notice of the same state would show.
        std::vector<bool> heard;
        void OnApplicationPause(bool paused) override { heard.push_back(paused); }
    };
    Engine engine;
    Pausable& active = engine.CreateRoot("a").AddComponent<Pausable>();
    Element& hidden = engine.CreateRoot("b");
    hidden.SetActive(false);
    // Its element is inactive, so it is never created and must hear nothing.
    Pausable& neverCreated = hidden.AddComponent<Pausable>();
    engine.SetApplicationPaused(true);
    // Setting the state it already has is not passed on: three calls lead to two notices.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(active.heard, (std::vector<bool>{true, false}));
    EXPECT_TRUE(neverCreated.heard.empty());
}

TEST(HooksTest, EngineTeardownDestroysEverything) {
    Journal journal;
    {
        Engine engine;
        engine.CreateRoot("e").AddComponent<Recorder>(&journal, "r");
        engine.Step(kDt);
        // Cleared before the scope closes, so the journal then holds only what the engine's
        // teardown calls.
        journal.clear();
    }
    EXPECT_EQ(journal, (Journal{"r:disable", "r:destroy"}));
}

// Per-engine state of another module, noting when it goes.
struct Registry {
    // The engine makes an extension on first request and passes itself in.
    explicit Registry(Engine&) {}
    ~Registry() {
        if (journal) journal->push_back("registry gone");
    }
    // Null until the test sets it, which is why the destructor checks it first.
    Journal* journal = nullptr;
};

TEST(HooksTest, ExtensionsAreMadeOnceAndOutliveTheTree) {
    // Reaches for the registry in the middle of teardown, which works only while extensions
    // outlive the tree.
    struct Leaver : Component {
        void OnDestroy() override {
            GetEngine().Extension<Registry>().journal->push_back("leaver destroyed");
        }
    };
    Journal journal;
    {
        Engine engine;
        Registry& registry = engine.Extension<Registry>();
        // The second request returns the same object instead of making another.
        EXPECT_EQ(&engine.Extension<Registry>(), &registry);
        registry.journal = &journal;
        engine.CreateRoot("e").AddComponent<Leaver>();
    }
    EXPECT_EQ(journal, (Journal{"leaver destroyed", "registry gone"}));
}

}  // namespace
}  // namespace zephyl::engine
