#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "platform/engine/PlatformServices.h"
#include "platform/ui/InputField.h"
#include "platform/ui/InputFieldOverlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/Utf8.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

class InputFieldTest : public UiFixture {
protected:
    // Value changes and ended edits go to separate journals, so a test can show that typing alone
    // ends nothing.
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
    engine::Clipboard& Clipboard() { return engine.Services().GetClipboard(); }

    // This must stay declared before field: members are initialised in declaration order, and
    // field's initialiser adds its component to this element.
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
    // The missing "x" shows that text typed before the focus is dropped. "你" is three bytes in
    // UTF-8 but makes one change, and Backspace removes it whole.
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "1<", "1<你", "1<"}));
    EXPECT_EQ(Shown().GetText(), "1<");
    // Typed text may hold a "<", which has to show as itself and not open a markup tag.
    EXPECT_FALSE(Shown().IsRichText());
    EXPECT_FALSE(element.FindChild("placeholder")->ActiveSelf());
    EXPECT_TRUE(ended.empty());

    // The field covers x 240 to 840 around the centre, so (10, 10) is well outside it.
    Tap({10, 10});  // a press elsewhere ends the editing
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"1<"}));
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypedCharacters) {
    using Type = InputField::ContentType;
    struct Case {
        Type type;
        // 0 means no limit: the first case keeps five characters with it.
        int limit;
        const char* typed;
        const char* result;
    };
    // A minus is kept only at the start of a number and a point only once, in decimals: "-12-3a.4"
    // becomes "-1234" and "1.2.3-" becomes "1.23". The limit counts characters, not bytes, so 2
    // keeps "你好", which is six bytes.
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
        // The field is shared by the cases, so it is emptied first; leftover text would use up the
        // next case's limit and change its result.
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        field.SetCharacterLimit(c.limit);
        field.InsertText(c.typed);
        EXPECT_EQ(field.GetText(), c.result) << c.typed;
    }
}

TEST_F(InputFieldTest, EnterSubmitsAndKeepsTheFocusForWhatIsTypedNext) {
    std::vector<std::string> submitted;
    field.onSubmit.AddListener([&](const std::string& text) { submitted.push_back(text); });
    field.SetText("1380013800");
    EXPECT_EQ(changes, (std::vector<std::string>{"1380013800"}));
    field.ActivateInputField();
    ui.Input().PressKey(Key::Enter);
    Step();
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"1380013800"}));
    Type("0");
    EXPECT_EQ(field.GetText(), "13800138000");
    EXPECT_TRUE(ended.empty());
    field.DeactivateInputField();
    EXPECT_EQ(ended, (std::vector<std::string>{"13800138000"}));
    field.SetInteractable(false);
    field.ActivateInputField();
    EXPECT_FALSE(field.IsFocused());
}

// The field measured by the fixed-width shaper: it is 600 wide at the screen's centre, so the
// boundary before character i is at x 240 + 20 i, and its line is from y 970 to 1010.
class MeasuredInputFieldTest : public InputFieldTest {
protected:
    MeasuredInputFieldTest() { ui.SetTextShaper(&shaper); }
    // The shaper is a member here and is destroyed before the base fixture's ui, so ui must let go
    // of it first. Editing ends before that, while the shaper can still measure; the base
    // destructor then deactivates the field a second time.
    ~MeasuredInputFieldTest() override {
        field.DeactivateInputField();
        ui.SetTextShaper(nullptr);
    }

    // 990 is the middle of the line. A fractional i gives a point between two boundaries.
    static Vec2 Boundary(float i) { return {240 + 20 * i, 990}; }
    static Vec2 Character(float i) { return Boundary(i + 0.5f); }
    void Press(Key key, bool shift = false) {
        ui.Input().PressKey(key, shift);
        Step();
    }
    // The fixture makes no child of this name: the field adds it to its element itself.
    const InputFieldOverlay& Overlay() {
        return *element.FindChild("input caret")->GetComponent<InputFieldOverlay>();
    }
    // The caret's x, when it is drawn: the one shape of its width and the line's height.
    std::optional<float> CaretX() {
        // Shapes are placed from the field's centre and the caret is centred on its boundary,
        // hence half its width and half the field's are added: a left edge at -262 gives -262 + 2
        // + 300 = 40, boundary 2.
        for (const InputFieldOverlay::Shape& shape : Overlay().Shapes())
            if (shape.rect.width == 4 && shape.rect.height == 40)
                return shape.rect.x + 2 + 300;  // from the field's left edge
        return std::nullopt;
    }

    testing_support::FixedWidthShaper shaper;
};

TEST_F(MeasuredInputFieldTest, ATapPlacesTheCaretBetweenChineseCharacters) {
    field.SetText("你好世界");
    // x is 240 + 20 × 2.3 = 286, nearer to boundary 2 at 280 than to boundary 3 at 300.
    Tap(Boundary(2.3f));
    ASSERT_TRUE(field.IsFocused());
    EXPECT_EQ(field.Selection(), (TextSelection{2, 2}));
    EXPECT_EQ(CaretX(), 40.0f);
    // The input method is told where the caret is on the screen: 280 less half its width of 4, on
    // the line from 970 to 1010.
    EXPECT_EQ(ui.Input().TextInputArea(), (engine::Rect{278, 970, 4, 40}));
    Type("X");
    // Backspace takes the "X" before the caret and Delete the "世" after it, so the two directions
    // give different texts.
    Press(Key::Backspace);
    Press(Key::Delete);
    EXPECT_EQ(changes, (std::vector<std::string>{"你好世界", "你好X世界", "你好世界", "你好界"}));
}

TEST_F(MeasuredInputFieldTest, DragDoubleAndTripleClicksSelect) {
    field.SetText("ok 你好世界!");
    // 60 units are three characters, so the drag runs from boundary 1 to boundary 4.
    Drag(Boundary(1), {60, 0}, 3);  // from before "k" to before "好"
    EXPECT_EQ(field.SelectedText(), "k 你");
    // Selecting is enough to fill the primary selection; no copy key was pressed.
    EXPECT_EQ(Clipboard().PrimarySelection(), "k 你");
    EXPECT_NE(CaretX(), std::nullopt);

    Tap(Character(4));  // presses 1/30 s apart: a double click on "好"
    Tap(Character(4));
    // A double click takes the run of Chinese characters and stops at the space and the "!"; the
    // third click below takes the whole text.
    EXPECT_EQ(field.SelectedText(), "你好世界");
    Tap(Character(4));
    EXPECT_EQ(field.SelectedText(), "ok 你好世界!");
    Step(60);  // long after: a single press again
    Tap(Boundary(5));
    EXPECT_EQ(field.Selection(), (TextSelection{5, 5}));
}

TEST_F(MeasuredInputFieldTest, KeysSelectCutAndPasteThroughTheClipboard) {
    field.SetText("你好世界");
    field.ActivateInputField();
    // The activated field has its caret at the end, so two steps left with shift select the last
    // two characters.
    Press(Key::Left, true);
    Press(Key::Left, true);
    EXPECT_EQ(field.SelectedText(), "世界");
    EXPECT_EQ(Clipboard().PrimarySelection(), "世界");
    Press(Key::Cut);
    EXPECT_EQ(Clipboard().Text(), "世界");
    Press(Key::Home);
    Press(Key::Paste);
    EXPECT_EQ(field.GetText(), "世界你好");
    EXPECT_EQ(field.Selection(), (TextSelection{2, 2}));
    Press(Key::SelectAll);
    Press(Key::Copy);
    Press(Key::Delete);
    EXPECT_EQ(Clipboard().Text(), "世界你好");
    // Cut, paste and delete are one change each, however many characters they touch; moving,
    // selecting and copying add none.
    EXPECT_EQ(changes, (std::vector<std::string>{"你好世界", "你好", "世界你好", ""}));
}

TEST_F(MeasuredInputFieldTest, APasteOverASelectionKeepsTheContentTypeAndTheLimit) {
    field.SetContentType(InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(11);
    field.SetText("13800000000");
    field.ActivateInputField();
    field.Select({3, 11});
    // Replacing characters 3 to 11 leaves "138" and room for eight more. The spaces are filtered
    // out before the limit applies, so 1 to 8 go in and the last four digits are dropped.
    Clipboard().SetText("1 2 3 4 5 6 7 8 9 0 1 2");
    Press(Key::Paste);
    EXPECT_EQ(field.GetText(), "13812345678");
    Press(Key::SelectAll);
    Clipboard().SetText("abc");  // nothing of it fits: the selection stays
    Press(Key::Paste);
    EXPECT_EQ(field.GetText(), "13812345678");
    EXPECT_EQ(field.Selection(), (TextSelection{0, 11}));
    EXPECT_EQ(changes, (std::vector<std::string>{"13800000000", "13812345678"}));
}

TEST_F(MeasuredInputFieldTest, ACompositionShowsUnderlinedUntilItsCommit) {
    field.SetText("你");
    field.ActivateInputField();
    ui.Input().SetComposition("ni hao", 2);
    Step();
    // The composition is only shown; the field's value stays as it was and no change is reported
    // until the commit.
    EXPECT_EQ(field.GetText(), "你");
    EXPECT_EQ(Shown().GetText(), "你ni hao");
    EXPECT_EQ(CaretX(), 60.0f);  // the input method's cursor inside the composition
    const auto& shapes = Overlay().Shapes();
    EXPECT_TRUE(std::any_of(shapes.begin(), shapes.end(), [](const InputFieldOverlay::Shape& s) {
        return s.rect.height == 2 && s.rect.width == 20;  // one underline a character
    }));
    // While a composition is open the key must not reach the field, or it would delete the "你"
    // before it.
    Press(Key::Backspace);  // the input method's own
    EXPECT_EQ(field.GetText(), "你");
    Type("你好");
    EXPECT_EQ(field.GetText(), "你你好");
    EXPECT_EQ(field.Composition(), "");
    EXPECT_EQ(Shown().GetText(), "你你好");
    EXPECT_EQ(changes, (std::vector<std::string>{"你", "你你", "你你好"}));
}

TEST_F(MeasuredInputFieldTest, TheCaretBlinksOnlyInTheForegroundAndRedrawsOnlyWhenItDoes) {
    field.ActivateInputField();
    Step();
    const std::uint64_t drawn = Overlay().MeshRevision();
    Step(20);  // a third of a second: nothing to draw again
    EXPECT_EQ(Overlay().MeshRevision(), drawn);
    EXPECT_NE(CaretX(), std::nullopt);
    // 32 frames at 60 a second are just over half a second, enough for the caret to go dark once,
    // which costs exactly one redraw.
    Step(12);
    EXPECT_EQ(CaretX(), std::nullopt);
    EXPECT_EQ(Overlay().MeshRevision(), drawn + 1);
    engine.SetApplicationPaused(true);
    Step();
    EXPECT_NE(CaretX(), std::nullopt);
    // A full second would include a dark phase if the caret still blinked while paused.
    Step(60);
    EXPECT_NE(CaretX(), std::nullopt);
    field.DeactivateInputField();
    EXPECT_TRUE(Overlay().Shapes().empty());
}

TEST_F(MeasuredInputFieldTest, TheMiddleButtonPastesThePrimarySelectionWhereItPoints) {
    field.SetText("你世");
    Clipboard().SetPrimarySelection("好");
    // The paste focuses the field, moves the caret to the pointed boundary and leaves it after the
    // inserted text: 1 + 1 = 2.
    ui.Input().PastePrimarySelection(Boundary(1));
    Step();
    EXPECT_TRUE(field.IsFocused());
    EXPECT_EQ(field.GetText(), "你好世");
    EXPECT_EQ(field.Selection(), (TextSelection{2, 2}));
}

// A field of two and a half lines whose text wraps at 30 characters a line of 40 units.
class WrappingInputFieldTest : public InputFieldTest {
protected:
    WrappingInputFieldTest() { ui.SetTextShaper(&shaper); }
    ~WrappingInputFieldTest() override {
        field.DeactivateInputField();
        ui.SetTextShaper(nullptr);
    }
    float TextRaised() { return element.FindChild("text")->LocalPosition().y; }

    testing_support::FixedWidthShaper shaper{true};
};

TEST_F(WrappingInputFieldTest, TheCaretsLineStaysInsideTheFieldAsTheTextGrowsAndShrinks) {
    field.ActivateInputField();
    Type(std::string(50, 'a'));  // two lines: both inside
    EXPECT_EQ(TextRaised(), 0);
    // The fourth line's bottom is 110 below the top of 50, and keeps a quarter line (10) clear of
    // the bottom edge.
    Type(std::string(50, 'b'));
    EXPECT_EQ(TextRaised(), 70);
    EXPECT_EQ(field.GetText().size(), 100u) << "nothing typed is lost";
    // Back to the first line: the text comes down again, never above its place.
    field.Select({0, 0});
    Step();
    EXPECT_EQ(TextRaised(), 0);
    ui.Input().PressKey(Key::End, false);
    Step();
    EXPECT_EQ(TextRaised(), 70);
    // An input method's composition counts where its cursor is.
    field.Select({0, 0});
    Step();
    ui.Input().PressKey(Key::End, false);
    ui.Input().SetComposition(std::string(30, 'x'), 30);  // to a fifth line
    Step();
    EXPECT_EQ(TextRaised(), 110);
    ui.Input().SetComposition("", 0);
    Step();
    // Set from code, the text shows from its first line.
    field.DeactivateInputField();
    field.SetText(std::string(200, 'c'));
    Step();
    EXPECT_EQ(TextRaised(), 0);
}

}  // namespace
}  // namespace zephyl::ui
