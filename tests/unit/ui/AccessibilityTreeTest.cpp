/*
 * Builds small canvases and checks the accessibility tree made from them: which elements get a
 * node, with what role, label, state and actions, and in what order. Tree steps a frame and builds
 * a fresh snapshot, which Outline turns into indented lines that a test can compare as a whole.
 * Tests that change the canvas therefore ask for a new tree afterwards. The last test covers
 * LabelSpeaks, which works on a label alone.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace zephyl::ui {
namespace {

using engine::Element;
using testing_support::UiFixture;

class AccessibilityTreeTest : public UiFixture {
protected:
    // The button itself has no text: its accessible label is taken from the Text of the child box,
    // which has the same size.
    Element& LabelledButton(Element& parent, std::string name, std::string label, Vec2 at) {
        Element& e = ImageBox(parent, std::move(name), {200, 100}, at);
        e.AddComponent<Button>();
        Box(e, "label", {200, 100}).AddComponent<Text>().SetText(std::move(label));
        return e;
    }
    AccessTree Tree() {
        Step();
        return BuildAccessTree(ui);
    }
    // "role label" of every node, depth first in reading order.
    static std::vector<std::string> Outline(const AccessTree& tree) {
        std::vector<std::string> lines;
        // A lambda cannot name itself, so it receives itself as the first argument to recurse.
        // Levels hold indices into tree.nodes, and each level down adds two spaces, as in "  radio
        // 微信支付" under its dialog.
        auto walk = [&](auto& self, const std::vector<int>& level, std::string indent) -> void {
            for (int i : level) {
                const AccessNode& node = tree.nodes[i];
                lines.push_back(indent + std::string(RoleName(node.role)) + " " + node.label);
                self(self, node.children, indent + "  ");
            }
        };
        walk(walk, tree.roots, "");
        return lines;
    }
};

TEST_F(AccessibilityTreeTest, ControlsHaveTheirRolesLabelsAndStates) {
    Element& close = ImageBox(canvas, "close", {80, 80}, {-400, 800});
    close.AddComponent<Button>();
    Box(close, "cross", {80, 80}).AddComponent<Text>().SetText("×");
    // An explicit label wins over the text of the child, so the node reads "关闭" and not "×".
    close.AddComponent<Accessible>().label = "关闭";
    // The colour tags are left out of the label and the text around them is joined: "立即" and "开通"
    // become "立即开通".
    Element& off = LabelledButton(canvas, "off", "<color=#FF0000>立即</color>开通", {0, 600});
    off.GetComponent<Button>()->SetInteractable(false);
    Element& toggle = ImageBox(canvas, "agree", {60, 60}, {0, 400});
    toggle.AddComponent<Toggle>().SetIsOn(true);
    toggle.AddComponent<Accessible>().label = "同意";
    Element& slider = ImageBox(canvas, "volume", {600, 40}, {0, 200});
    // Nothing names this slider, so its outline line is "slider " with the separating space still
    // at its end.
    slider.AddComponent<Slider>().SetValue(0.25f);
    Element& field = ImageBox(canvas, "phone", {600, 100}, {0, 0});
    auto& input = field.AddComponent<InputField>();
    input.SetTextComponent(&Box(field, "text", {600, 100}).AddComponent<Text>());
    Element& hint = Box(field, "hint", {600, 100});
    hint.AddComponent<Text>().SetText("请输入手机号");
    // The placeholder names the field, while the typed "138" is reported apart from it as
    // state.text.
    input.SetPlaceholder(&hint);
    input.SetText("138");
    Element& picture = ImageBox(canvas, "avatar", {100, 100}, {0, -200});
    picture.AddComponent<Accessible>().role = "image";
    picture.GetComponent<Accessible>()->label = "头像";
    ImageBox(canvas, "decoration", {100, 100}, {0, -400});  // no control: no node

    const AccessTree tree = Tree();
    EXPECT_EQ(Outline(tree),
              (std::vector<std::string>{"button 关闭", "button 立即开通", "toggle 同意", "slider ",
                                        "text-field 请输入手机号", "image 头像"}));
    EXPECT_TRUE(tree.Find(off)->state.disabled);
    // A disabled control keeps its node, so it can still be read, but offers no action at all.
    EXPECT_EQ(tree.Find(off)->actions, 0u);
    EXPECT_TRUE(tree.Find(close)->Has(kActivate));
    EXPECT_TRUE(tree.Find(toggle)->state.checked);
    EXPECT_TRUE(tree.Find(toggle)->Has(kToggle));
    EXPECT_EQ(tree.Find(slider)->state.value, 0.25f);
    EXPECT_TRUE(tree.Find(slider)->Has(kIncrement));
    EXPECT_EQ(tree.Find(field)->state.text, "138");
    EXPECT_FALSE(tree.Find(picture)->Focusable());
    const engine::Rect bounds = tree.Find(close)->bounds;
    EXPECT_EQ(bounds.width, 80);
    // Positions on the canvas count from the centre of a 1080 by 1920 screen, while bounds count
    // from its corner: x is 540 - 400 = 140 and y is 960 + 800 = 1760.
    EXPECT_EQ(bounds.Center().x, 540 - 400);
    EXPECT_EQ(bounds.Center().y, 960 + 800);
}

TEST_F(AccessibilityTreeTest, ReadingOrderIsRowsTopToBottomLeftToRightUnlessTheViewMovesOne) {
    LabelledButton(canvas, "c", "C", {0, 0});
    // A and B are 20 units apart in y and 100 high, which counts as one row, so x decides: -250
    // comes before 250.
    LabelledButton(canvas, "b", "B", {250, 520});  // a little lower than A: the same row
    LabelledButton(canvas, "a", "A", {-250, 500});
    LabelledButton(canvas, "top", "top", {0, 800});
    EXPECT_EQ(Outline(Tree()),
              (std::vector<std::string>{"button top", "button A", "button B", "button C"}));

    // A negative order puts C ahead of the nodes that set none, although it is the lowest on the
    // screen.
    canvas.FindChild("c")->AddComponent<Accessible>().order = -1;
    EXPECT_EQ(Outline(Tree()),
              (std::vector<std::string>{"button C", "button top", "button A", "button B"}));
}

TEST_F(AccessibilityTreeTest, HiddenClippedAndCoveredControlsAreLeftOut) {
    LabelledButton(canvas, "inactive", "inactive", {0, 600}).SetActive(false);
    // Spans x 1900 to 2100 from the centre, far beyond the canvas edge at 540.
    LabelledButton(canvas, "outside", "outside", {2000, 0});
    LabelledButton(canvas, "covered", "covered", {0, -300});
    // The sheet is no control and gets no node, yet it hides the button: it spans y -500 to -100,
    // the button -350 to -250.
    ImageBox(canvas, "sheet", {1080, 400}, {0, -300});  // drawn over it
    Element& seen = LabelledButton(canvas, "seen", "seen", {0, 300});
    Element& screen = ImageBox(canvas, "screen", {1080, 1920});  // a screen opened over all
    screen.SetActive(false);
    EXPECT_EQ(Outline(Tree()), (std::vector<std::string>{"button seen"}));

    screen.SetActive(true);
    LabelledButton(screen, "ok", "OK", {0, 0});
    EXPECT_EQ(Outline(Tree()), (std::vector<std::string>{"button OK"}));
    screen.Destroy();
    const AccessTree after = Tree();
    // Once the covering screen is destroyed, the button under it has a node again.
    EXPECT_NE(after.Find(seen), nullptr);
}

TEST_F(AccessibilityTreeTest, AModalDialogLimitsTheTreeToItselfAndGroupsMakeRadios) {
    // The dialog reaches only from y -600 to 0, so this button at 800 is not covered; it is left
    // out because the dialog is modal.
    LabelledButton(canvas, "behind", "behind", {0, 800});
    Element& dialog = Box(canvas, "dialog", {800, 600}, {0, -300});
    dialog.AddComponent<Accessible>().modal = true;
    dialog.GetComponent<Accessible>()->label = "支付方式";
    auto& group = dialog.AddComponent<ToggleGroup>();
    for (const char* name : {"支付宝", "微信支付"}) {
        Element& e = ImageBox(dialog, name, {300, 100},
                              {std::string(name) == "支付宝" ? -200.0f : 200.0f, 0});
        // Membership of a group is what turns the role from "toggle" into "radio".
        e.AddComponent<Toggle>().SetGroup(&group);
        Box(e, "label", {300, 100}).AddComponent<Text>().SetText(name);
    }
    EXPECT_EQ(Outline(Tree()),
              (std::vector<std::string>{"dialog 支付方式", "  radio 支付宝", "  radio 微信支付"}));
    dialog.SetActive(false);
    EXPECT_EQ(Outline(Tree()), (std::vector<std::string>{"button behind"}));
}

// Marks and spaces alone do not make a label that can be spoken. A letter of any of the scripts
// tried here, or a digit, is enough.
TEST_F(AccessibilityTreeTest, LabelsThatSpeakHaveAWord) {
    struct Case {
        const char* label;
        bool speaks;
    };
    for (const Case& c :
         {Case{"", false}, Case{"×", false}, Case{"‹", false}, Case{"< >", false}, Case{"OK", true},
          Case{"关闭", true}, Case{"Café", true}, Case{"2", true}})
        EXPECT_EQ(LabelSpeaks(c.label), c.speaks) << c.label;
}

}  // namespace
}  // namespace zephyl::ui
