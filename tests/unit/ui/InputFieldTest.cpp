#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing::UiFixture;

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() : element(ImageBox(canvas, "input", {600, 100})) {
        field.SetTextComponent(&Box(element, "text", {600, 100}).AddComponent<Text>());
        field.SetPlaceholder(&Box(element, "placeholder", {600, 100}));
        field.onValueChanged.AddListener([this](const std::string& v) { changes.push_back(v); });
        field.onEndEdit.AddListener([this](const std::string& v) { ended.push_back(v); });
    }

    // Ends editing while the journals still exist: the engine's teardown
    // would otherwise report it into destroyed members.
    ~InputFieldTest() override { field.DeactivateInputField(); }

    void Type(const std::string& text) {
        ui.Input().EnterText(text);
        Step();
    }
    const Text& Shown() { return *element.FindChild("text")->GetComponent<Text>(); }

    Element& element;
    InputField& field = element.AddComponent<InputField>();
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TapFocusesAndEachCharacterIsOneChange) {
    Type("x");  // not focused yet: nothing
    Tap(element);
    ASSERT_TRUE(field.IsFocused());
    Type("1<你");
    ui.Input().PressKey(Key::Backspace);
    Step();
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "1<", "1<你", "1<"}));
    EXPECT_EQ(Shown().GetText(), "1<");
    EXPECT_FALSE(Shown().IsRichText());
    EXPECT_FALSE(element.FindChild("placeholder")->ActiveSelf());
    EXPECT_TRUE(ended.empty());

    Tap({10, 10});  // a press elsewhere ends the editing
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"1<"}));
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypedCharacters) {
    using Type = InputField::ContentType;
    struct Case {
        Type type;
        int limit;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {Type::Standard, 0, "a-1.\n字", "a-1.字"},
        {Type::IntegerNumber, 0, "-12-3a.4", "-1234"},
        {Type::DecimalNumber, 0, "1.2.3-", "1.23"},
        {Type::Alphanumeric, 0, "ab_1 字C", "ab1C"},
        {Type::IntegerNumber, 11, "138001380001234", "13800138000"},
        {Type::Standard, 2, "你好吗", "你好"},
    };
    field.ActivateInputField();
    for (const Case& c : cases) {
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        field.InsertText(c.typed);
        EXPECT_EQ(field.GetText(), c.result) << c.typed;
    }
}

TEST_F(InputFieldTest, EnterEndsEditingAndSetTextIsOneChange) {
    field.SetText("13800138000");
    EXPECT_EQ(changes, (std::vector<std::string>{"13800138000"}));
    field.ActivateInputField();
    ui.Input().PressKey(Key::Enter);
    Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"13800138000"}));
    field.SetInteractable(false);
    field.ActivateInputField();
    EXPECT_FALSE(field.IsFocused());
}

}  // namespace
}  // namespace zephyl::ui
