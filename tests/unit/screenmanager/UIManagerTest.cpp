/*
 * Exercises opening, hiding and layering of screens through UIManager in a started app, with probe
 * and fake screens in place of real ones. Closing events arrive during the call that causes them,
 * and a recorder collects the names in order. Destroyed elements leave the tree only when the
 * frame ends, so tests call Step before they look at what remains. Within a layer, the order of
 * children is the drawing order, the last one in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SpineFixture.h"
#include "TestScreens.h"
#include "core/EventIds.h"
#include "platform/engine/Element.h"
#include "platform/ui/Camera.h"
#include "screenmanager/UIManager.h"

namespace zephyl {
namespace {

using engine::Element;
using testing_support::EventRecorder;
using testing_support::FakeTipsPanel;
using testing_support::FakeWindow;
using testing_support::ProbeScreen;
using testing_support::SpineFixture;
using Names = std::vector<std::string>;

// The app started with a stored credential, so that no screen is open; every closing is recorded.
class UIManagerTest : public SpineFixture {
protected:
    // The credential has to be stored before the app starts, as it decides whether a screen is
    // open at the start. The recorder subscribes last, so `closed.seen` holds only closings caused
    // by the test itself.
    UIManagerTest() {
        preferences.Set("Authorization", "Bearer t");
        StartApp();
        Step();
        closed.Subscribe();
    }

    UIManager& Screens() { return *UIManager::instance; }
    // Both lookups are dereferenced unchecked: the screen must be open and its view must carry a
    // ProbeScreen.
    ProbeScreen& Probe(const std::string& name) {
        return *Screens().GetScreen(name)->GetComponent<ProbeScreen>();
    }

    EventRecorder closed{std::string(EventId::UIEVENT_CLOSE_UI)};
};

TEST_F(UIManagerTest, EachLayerContainerIsDrawnAboveEveryLowerOne) {
    auto root = std::make_unique<Element>("ShuffledRoot");
    for (const char* name : {"TIPS", "UI_TOP", "Camera", "UI_DEFUALT", "NOTICE", "FX_DEFUALT",
                             "UI_MIDLE", "UI_OPERATE"})
        root->CreateChild(name);
    // The tree is completed before the manager joins it, because a missing camera or container is
    // an error, as the next test shows.
    root->FindChild("Camera")->AddComponent<ui::Camera>();
    root->AddComponent<UIManager>();
    Element& created = Engine().Scene().AdoptChild(std::move(root));
    Names order;
    // The containers were created shuffled; the manager has reordered the children themselves, the
    // camera first and then the layers from back to front.
    for (std::size_t i = 0; i < created.ChildCount(); ++i)
        order.push_back(created.Child(i)->Name());
    EXPECT_EQ(order, Names({"Camera", "UI_DEFUALT", "UI_OPERATE", "FX_DEFUALT", "UI_MIDLE",
                            "UI_TOP", "NOTICE", "TIPS"}));
}

TEST_F(UIManagerTest, ARootWithoutItsCameraOrALayerContainerIsAnError) {
    struct Case {
        bool cameraChild;
        bool cameraComponent;
        const char* error;
    };
    // A missing camera child and a child without the component give the same message. With the
    // camera in place, the search gets past UI_DEFUALT and ends at UI_OPERATE.
    for (const Case& c : {Case{false, false, "has no child 'Camera' with a camera"},
                          Case{true, false, "has no child 'Camera' with a camera"},
                          Case{true, true, "has no layer container 'UI_OPERATE'"}}) {
        // Errors of the previous case would otherwise be counted in this one.
        errors_.clear();
        auto root = std::make_unique<Element>("IncompleteRoot");
        root->CreateChild("UI_DEFUALT");
        if (c.cameraChild) {
            Element& camera = root->CreateChild("Camera");
            if (c.cameraComponent) camera.AddComponent<ui::Camera>();
        }
        root->AddComponent<UIManager>();
        Engine().Scene().AdoptChild(std::move(root));
        // Exactly one error is expected even where several containers are missing: the first gap
        // ends the setup. The assertion also guards the access to the first entry below.
        ASSERT_EQ(Errors().size(), 1u) << c.error;
        EXPECT_NE(Errors()[0].find(c.error), std::string::npos) << Errors()[0];
    }
}

TEST_F(UIManagerTest, ShowingAnOpenScreenBringsItToTheFrontOfItsOwnLayerWithoutEvents) {
    Screens().ShowUI("Mainpanel", UILAYER::UI_DEFUALT);
    Element* vip = Screens().ShowUI("Vippanel", UILAYER::UI_MIDLE);
    Screens().ShowUI("Personalpanel", UILAYER::UI_MIDLE);
    Step();

    // The layer asked for is ignored for a screen that is already open: it stays on UI_MIDLE, and
    // the page on the default layer is not closed to make room.
    EXPECT_EQ(Screens().ShowUI("Vippanel", UILAYER::UI_DEFUALT), vip);
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({"Personalpanel", "Vippanel"}));
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Mainpanel"}));
    EXPECT_TRUE(closed.seen.empty());
    // Another frame gives a wrongly repeated creation or first show the chance to be counted.
    Step();
    EXPECT_EQ(Probe("Vippanel").created, 1);
    EXPECT_EQ(Probe("Vippanel").firstShown, 1);
}

// Notes, at each closing, whether the new page already exists.
struct NewPageWatch : engine::Lifetime {
    // GetScreen gives null for a screen that is not open, so an entry is true only if the new page
    // was there before the old one was announced as closed.
    void OnClose(EventSender, const EventArgs*) {
        newPageExisted.push_back(UIManager::instance->GetScreen("Rarebookpanel") != nullptr);
    }
    std::vector<bool> newPageExisted;
};

TEST_F(UIManagerTest, ANewPageOnTheDefaultLayerClosesThePageThereFirst) {
    Screens().ShowUI("Mainpanel", UILAYER::UI_DEFUALT);
    NewPageWatch watch;
    // The listener has to be in place before the second page is shown, since the closing happens
    // inside that call.
    GameEventManager::instance->AddEventListener(EventId::UIEVENT_CLOSE_UI,
                                                 {&watch, &NewPageWatch::OnClose});

    ASSERT_NE(Screens().ShowUI("Rarebookpanel", UILAYER::UI_DEFUALT), nullptr);
    EXPECT_EQ(closed.seen, Names({"Mainpanel"}));
    // One entry means one closing, and false means that it came before the new page was created.
    EXPECT_EQ(watch.newPageExisted, std::vector<bool>({false}));
    Step();
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({"Rarebookpanel"}));
}

TEST_F(UIManagerTest, ANameWithoutViewOnTheDefaultLayerStillEmptiesIt) {
    Screens().ShowUI("Mainpanel", UILAYER::UI_DEFUALT);
    // The page is closed even though no view is found for its successor, so a wrong name leaves
    // the default layer empty.
    EXPECT_EQ(Screens().ShowUI("NoSuchpanel", UILAYER::UI_DEFUALT), nullptr);
    // On another layer the same name also gives null, but closes nothing: the list below still has
    // the single entry.
    EXPECT_EQ(Screens().ShowUI("NoSuchpanel", UILAYER::UI_TOP), nullptr);
    EXPECT_EQ(closed.seen, Names({"Mainpanel"}));
    Step();
    EXPECT_EQ(ScreensIn("UI_DEFUALT"), Names({}));
    EXPECT_EQ(Screens().GetScreen("NoSuchpanel"), nullptr);
}

TEST_F(UIManagerTest, ANameWithoutViewIsAWarningInTheEngineLog) {
    std::vector<std::string> warnings;
    // The sink keeps warnings only, so lines of other levels cannot disturb the comparison.
    log_.SetSink([&](engine::EngineLog::Level level, std::string_view line) {
        if (level == engine::EngineLog::Level::Warning) warnings.emplace_back(line);
    });
    Screens().ShowUI("NoSuchpanel", UILAYER::UI_TOP);
    // A screen with a stored view adds no warning, which leaves the single line for the unknown
    // name.
    Screens().ShowUI("Mainpanel", UILAYER::UI_DEFUALT);
    EXPECT_EQ(warnings, Names({"UIManager: no stored view for the screen 'NoSuchpanel'"}));
}

TEST_F(UIManagerTest, ACachedHideAnnouncesTheClosingAndReshowsTheSameInstance) {
    Element* vip = Screens().ShowUI("Vippanel", UILAYER::UI_MIDLE);
    Step();
    // With true the screen is switched off and kept. Listeners still get the closing event, just
    // as they do when a screen is destroyed.
    EXPECT_TRUE(Screens().HideUI("Vippanel", true));
    EXPECT_EQ(closed.seen, Names({"Vippanel"}));
    EXPECT_FALSE(vip->ActiveSelf());

    EXPECT_EQ(Screens().ShowUI("Vippanel", UILAYER::UI_MIDLE), vip);
    EXPECT_TRUE(vip->ActiveSelf());
    Step();
    // The kept instance is only switched on again, so neither counter moves: work done at creation
    // or at the first show is not repeated.
    EXPECT_EQ(Probe("Vippanel").created, 1);
    EXPECT_EQ(Probe("Vippanel").firstShown, 1);
}

TEST_F(UIManagerTest, ADestroyingHideIsFinalAndASecondHideFindsNothing) {
    Screens().ShowUI("Vippanel", UILAYER::UI_MIDLE);
    EXPECT_TRUE(Screens().HideUI("Vippanel", false));
    // The screen counts as closed from the first call on, although its element exists until the
    // frame ends. The second call, like one for a screen never opened, returns false and raises no
    // event.
    EXPECT_FALSE(Screens().HideUI("Vippanel", false));
    EXPECT_FALSE(Screens().HideUI("Mainpanel", false));
    EXPECT_EQ(closed.seen, Names({"Vippanel"}));
    EXPECT_EQ(ScreensIn("UI_MIDLE"), Names({}));  // on its way out until the frame ends
    Step();
    // This counts the container's children directly, so it also proves that the element itself is
    // gone and not merely left out of the list.
    EXPECT_EQ(Engine().Scene().FindPath("Startup/UIRoot/UI_MIDLE")->ChildCount(), 0u);

    // Opened again, it is built afresh.
    Screens().ShowUI("Vippanel", UILAYER::UI_MIDLE);
    Step();
    EXPECT_EQ(Probe("Vippanel").firstShown, 1);
}

TEST_F(UIManagerTest, HideLayerClosesItsScreensLastFirstAndLeavesOtherChildren) {
    // Hiding an empty layer succeeds as well and raises no event.
    EXPECT_TRUE(Screens().HideLayer(UILAYER::UI_TOP));
    EXPECT_TRUE(closed.seen.empty());

    Screens().ShowUI("Vippanel", UILAYER::UI_TOP);
    Screens().ShowUI("OneKeyLoginpanel", UILAYER::UI_TOP);
    // A child that was not opened as a screen: it must neither be closed nor appear among the
    // events.
    Screens().GetCanvasByLayer(UILAYER::UI_TOP)->CreateChild("decoration");
    EXPECT_TRUE(Screens().HideLayer(UILAYER::UI_TOP));
    EXPECT_EQ(closed.seen, Names({"OneKeyLoginpanel", "Vippanel"}));
    Step();
    EXPECT_EQ(ScreensIn("UI_TOP"), Names({"decoration"}));
}

TEST_F(UIManagerTest, HideAllClosesEveryScreenWithOneEventEach) {
    Screens().ShowUI("Mainpanel", UILAYER::UI_DEFUALT);
    Screens().ShowUI("Bottompanel", UILAYER::UI_OPERATE);
    Screens().ShowUI("Vippanel", UILAYER::UI_MIDLE);
    EXPECT_TRUE(Screens().HideAllUI(false));
    // The order of closing across layers is left open here; sorting keeps only the names and how
    // often each occurs.
    std::sort(closed.seen.begin(), closed.seen.end());
    EXPECT_EQ(closed.seen, Names({"Bottompanel", "Mainpanel", "Vippanel"}));
    Step();
    for (const char* layer : {"UI_DEFUALT", "UI_OPERATE", "UI_MIDLE"})
        EXPECT_EQ(ScreensIn(layer), Names({})) << layer;
}

TEST_F(UIManagerTest, TheFeedbackHelpersReachTheirScreens) {
    Screens().ShowTips("已举报成功，我们会尽快处理");
    Screens().ShowTips("");
    // Both texts reach the same panel at once, without a frame in between, and an empty text is
    // passed on like any other.
    EXPECT_EQ(Screens().GetScreen("TipsPanel")->GetComponent<FakeTipsPanel>()->shown,
              Names({"已举报成功，我们会尽快处理", ""}));

    int confirmed = 0;
    Screens().ShowTipsWindow(
        "first", "", [&] { confirmed = 1; }, true, nullptr);
    // The dialog is still open, so this call fills the same window again instead of opening a
    // second one; `filled` becomes 2 and the texts, the cancel choice and the callbacks are
    // replaced.
    Screens().ShowTipsWindow(
        "没有查询到有效的订阅信息", "", [&] { confirmed = 2; }, false, nullptr);
    EXPECT_EQ(ScreensIn("TIPS"), Names({"TipsPanel", "CommonWindowpanel"}));
    FakeWindow& window = *Screens().GetScreen("CommonWindowpanel")->GetComponent<FakeWindow>();
    EXPECT_EQ(window.filled, 2);
    EXPECT_EQ(window.content, "没有查询到有效的订阅信息");
    EXPECT_FALSE(window.cancelShown);
    EXPECT_FALSE(window.cancel);
    window.confirm();
    // A value of 1 would mean that the callback of the first call had survived the refill.
    EXPECT_EQ(confirmed, 2);

    // Showing the toast host again brings it in front of the dialog.
    Screens().ShowTips("x");
    EXPECT_EQ(ScreensIn("TIPS"), Names({"CommonWindowpanel", "TipsPanel"}));
}

}  // namespace
}  // namespace zephyl
