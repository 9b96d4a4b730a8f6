/*
 * Checks the Markdown reference that WriteFlowReference makes from a registry: sections in the
 * order they were added, each command with its usage, description and example.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowReference.h"

namespace zephyl::flow {
namespace {

TEST(FlowReferenceTest, ShowsEachSectionWithItsCommandsThenThePreludes) {
    // Registration takes a handler, but nothing of it shows in the expected text.
    const auto passes = [](FlowDriver&, const FlowCommand&) { return Outcome::Pass(); };
    CommandRegistry commands;
    commands.AddSection("Pointer", "A finger on the screen.");
    commands.AddAction({{"tap PATH", {ArgKind::Path}}, "presses and releases", "tap A/b"}, passes);
    // A section without commands must leave no heading behind.
    commands.AddSection("Empty", "shown nowhere");
    commands.AddSection("Screens", "");
    // The true marks an expectation, which is why its description is printed after "waits until".
    // The reason "needs the app" stays out of the reference.
    commands.AddUnavailable({{"expect-open SCREEN"}, "the screen is open", "expect-open Vippanel"},
                            true, "needs the app");
    std::ostringstream out;
    WriteFlowReference(commands, out);
    const std::string reference = out.str();
    // Cut off before the preludes section, whose wording is left free apart from the entry checked
    // below.
    EXPECT_EQ(reference.substr(0, reference.find("### Preludes")),
              "### Pointer\n\nA finger on the screen.\n\n"
              "- `tap PATH` — presses and releases. Example: `tap A/b`\n\n"
              "### Screens\n\n"
              "- `expect-open SCREEN` — waits until the screen is open. Example: "
              "`expect-open Vippanel`\n\n");
    EXPECT_NE(reference.find("- `prelude NAME` — "), std::string::npos) << reference;
}

}  // namespace
}  // namespace zephyl::flow
