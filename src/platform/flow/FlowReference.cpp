/*
 * Writes the command reference as Markdown from the descriptions held by the registry, so it
 * follows what is registered. The prelude command comes last, from the parser's own description,
 * because the parser handles it without looking in the registry.
 */
#include "platform/flow/FlowReference.h"

#include <ostream>

#include "platform/flow/CommandRegistry.h"
#include "platform/flow/FlowParser.h"

namespace zephyl::flow {

namespace {

void WriteCommand(const CommandDescription& description, bool expectation, std::ostream& out) {
    out << "- `" << description.grammar.Usage() << "` — " << (expectation ? "waits until " : "")
        << description.help << ". Example: `" << description.example << "`\n";
}

void WriteHeading(const CommandSection& section, std::ostream& out) {
    out << "### " << section.title << "\n\n";
    if (!section.intro.empty()) out << section.intro << "\n\n";
}

}  // namespace

void WriteFlowReference(const CommandRegistry& commands, std::ostream& out) {
    const auto& sections = commands.Sections();
    for (std::size_t s = 0; s < sections.size(); ++s) {
        bool first = true;
        // Goes through the whole command list for each section, so commands group correctly in
        // whatever order the sections were registered, and keep their list order within one.
        for (const RegisteredCommand& command : commands.Commands()) {
            if (command.section != s) continue;
            if (first && !sections[s].title.empty()) WriteHeading(sections[s], out);
            // Set even when the section has no title, so the closing blank line depends only on a
            // command having been written.
            first = false;
            WriteCommand(command.description, command.expectation, out);
        }
        if (!first) out << "\n";
    }
    WriteHeading({"Preludes",
                  "A prelude is the opening of flows that start from the same state, kept once. "
                  "Its commands are checked with the flow and reported at the line that names it."},
                 out);
    WriteCommand(PreludeCommand(), false, out);
}

}  // namespace zephyl::flow
