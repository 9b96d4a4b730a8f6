/*
 * Builds the world the flow tests drive: an engine with one canvas, a sample screen, and a driver
 * and command registry to run flow text against it. The constructor lays the elements out and
 * wires the screen's reference fields to them, then registers the toolkit commands, so a derived
 * test can call Run straight away and compare Report. The engine, driver and registry live as long
 * as the fixture, so frames, element state and added commands carry over from one Run to the next
 * within a test, while the report starts afresh.
 */
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowDriver.h"
#include "platform/flow/FlowRunner.h"
#include "platform/flow/ToolkitCommands.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::testing_support {

// A screen component with the kinds of reference fields screens have.
class LoginScreen : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LoginScreen";
    engine::Weak<ui::Button> btn_getcode;
    std::vector<engine::Weak<ui::Text>> inputedOtpList;
    // Left unassigned by the fixture, so the described fields include one with no target.
    engine::Weak<engine::Element> unset;

    void Describe(engine::PropertyIO& io) override {
        io.Ref("btn_getcode", btn_getcode);
        io.RefList("inputedOtpList", inputedOtpList);
        io.Ref("unset", unset);
    }
};

// A root canvas holding "PhoneLoginpanel": a screen whose get-code button is
// an element named "getcode" (reached through the field btn_getcode), a row
// of three digit boxes, and a plain child "page/title".
class FlowFixture : public ::testing::Test {
protected:
    FlowFixture() {
        engine::Element& canvas = engine.CreateRoot("UIRoot");
        canvas.AddComponent<ui::Canvas>();
        screen = &canvas.CreateChild("PhoneLoginpanel");
        screen->SetAnchors({0, 0}, {1, 1});
        screen->SetSizeDelta({0, 0});
        engine::Element& button = Box(*screen, "getcode", {300, 100}, {0, 300});
        button.AddComponent<ui::Image>();
        auto& login = screen->AddComponent<LoginScreen>();
        // The field and the element have different names, so a path ending in btn_getcode has to
        // go through the field; no element is called that.
        login.btn_getcode = &button.AddComponent<ui::Button>();
        for (int i = 0; i < 3; ++i) {
            engine::Element& box =
                Box(*screen, "box" + std::to_string(i), {80, 80}, {-100.0f + 100 * i, 0});
            // List order follows creation, so inputedOtpList[0] is box0. The boxes sit at x =
            // -100, 0 and 100 and are 80 wide, which leaves gaps of 20.
            login.inputedOtpList.emplace_back(&box.AddComponent<ui::Text>());
        }
        engine::Element& page = screen->CreateChild("page");
        Box(page, "title", {400, 80}, {0, 600}).AddComponent<ui::Text>().SetText("手机号登录");
        flow::AddToolkitCommands(commands);
    }

    engine::Element& Box(engine::Element& parent, std::string name, engine::Vec2 size,
                         engine::Vec2 position) {
        engine::Element& e = parent.CreateChild(std::move(name));
        e.SetSizeDelta(size);
        e.SetAnchoredPosition(position);
        return e;
    }

    // Runs a flow's text; the report goes to `report`.
    int Run(const std::string& flow) {
        // Without this a second Run would append to the first one's lines, and tests comparing the
        // whole report would fail.
        report.str("");
        return flow::RunFlowText(flow, driver, commands, report);
    }
    std::string Report() const { return report.str(); }

    engine::Engine engine;
    // Must stay below engine: members are built in declaration order and the driver is built from
    // the engine.
    flow::FlowDriver driver{engine, nullptr};
    flow::CommandRegistry commands;
    engine::Element* screen = nullptr;
    std::ostringstream report;
};

}  // namespace zephyl::testing_support
