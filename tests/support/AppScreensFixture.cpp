/*
 * Drives the app's screens by element path, resolving the path in the current scene on each
 * lookup, so no element is kept between calls. StartOnScreen must run first: it builds the
 * start-up view and creates the driver that the taps and the visibility check dereference. What
 * the screens send lands in the fake HTTP client, from where SentPaths and SentBody read it back.
 */
#include "AppScreensFixture.h"

#include "net/DESEncrypt.h"
#include "platform/crypto/Base64.h"
#include "platform/engine/Element.h"
#include "platform/flow/ElementPath.h"
#include "platform/flow/Fingers.h"
#include "platform/flow/FlowDriver.h"
#include "platform/json/Json.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Visibility.h"
#include "screens/ScreenRegistry.h"

namespace zephyl::testing_support {

AppScreensFixture::AppScreensFixture() : SpineFixture(std::string(ZEPHYL_SOURCE_DIR) + "/assets") {
    RegisterScreens(registry);
}

AppScreensFixture::~AppScreensFixture() = default;

void AppScreensFixture::StartOnScreen() {
    StartApp();
    // As the app does: list views copy their items through the loader of the stored views.
    ui::UiSystem::Of(Engine()).SetViewLoader(&views);
    driver_ = std::make_unique<flow::FlowDriver>(Engine(), &views);
    Step();
}

engine::Element* AppScreensFixture::Find(const std::string& path) {
    return flow::Resolve(Engine().Scene(), flow::ElementPath::Parse(path)).element;
}

void AppScreensFixture::Tap(const std::string& path) {
    const flow::Resolution found = flow::Resolve(Engine().Scene(), flow::ElementPath::Parse(path));
    // A missing element is recorded as a non-fatal failure, so the test goes on after the missed
    // tap.
    if (!found.element) {
        ADD_FAILURE() << "tap " << path << ": " << found.problem;
        return;
    }
    const flow::Touch touch = flow::TouchPoint(*driver_, *found.element);
    if (!touch.point) {
        ADD_FAILURE() << "tap " << path << ": " << touch.problem;
        return;
    }
    flow::TapAt(*driver_, *touch.point);
}

void AppScreensFixture::TapAt(engine::Vec2 screenPoint) { flow::TapAt(*driver_, screenPoint); }

void AppScreensFixture::Type(const std::string& path, const std::string& text) {
    engine::Element* element = Find(path);
    ui::InputField* field = element ? element->GetComponent<ui::InputField>() : nullptr;
    if (!field) {
        ADD_FAILURE() << "type " << path << ": no input field there";
        return;
    }
    Tap(path);
    field->InsertText(text);
    Step();
}

std::string AppScreensFixture::TextAt(const std::string& path) {
    engine::Element* element = Find(path);
    if (!element) return "<no element " + path + ">";
    // The input field is asked first, so an element with both components gives the field's text.
    // The bracketed markers put the path into a failed comparison.
    if (auto* field = element->GetComponent<ui::InputField>()) return field->GetText();
    if (auto* text = element->GetComponent<ui::Text>()) return text->GetText();
    return "<no text at " + path + ">";
}

bool AppScreensFixture::Visible(const std::string& path) {
    engine::Element* element = Find(path);
    // A missing element counts as not visible, so false does not tell the two apart.
    return element && ui::CheckVisibility(driver_->Ui(), *element).visible;
}

std::vector<std::string> AppScreensFixture::SentPaths() {
    std::vector<std::string> paths;
    for (const auto& sent : http.Requests())
        paths.push_back(sent.request.url.substr(services.settings.ApiBaseUrl.size()));
    return paths;
}

json::Json AppScreensFixture::SentBody(std::size_t index) {
    // An index past the last request throws from at().
    const std::string plain =
        DESEncrypt::RSADecrypt(crypto::Base64Decode(http.Requests().at(index).request.body));
    return *json::Parse(plain);
}

}  // namespace zephyl::testing_support
