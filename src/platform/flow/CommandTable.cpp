/*
 * Holds the command language as one constant table and offers it whole, as a span, or by single
 * name. Both functions read the same function-local vector, built on the first call and not
 * changed afterwards, so spans and pointers handed out stay valid until static objects are
 * destroyed. Names and usage lines are views of string literals, which live as long as the
 * program.
 */
#include "platform/flow/CommandTable.h"

#include <algorithm>

namespace zephyl::flow {

namespace {

using K = ArgKind;

// The argument limits must be kept in step with the usage text by hand: drag takes 3 to 4 because
// STEPS is in brackets, and that fourth argument is a Count. A row may list fewer kinds than
// arguments, as expect-store does with 1 for 2; pause, resume and restart list none, so code
// reading kinds must check for an empty list before taking the last.
const std::vector<CommandSpec>& Table() {
    static const std::vector<CommandSpec> table = {
        // The toolkit: views, fingers and keys, time, expectations.
        {"show", 1, 1, {K::Text}, "show VIEW"},
        {"tap", 1, 1, {K::Path}, "tap PATH"},
        {"type", 2, 2, {K::Path, K::Text}, "type PATH TEXT"},
        {"clear", 1, 1, {K::Path}, "clear PATH"},
        {"set", 2, 2, {K::Path, K::Text}, "set PATH VALUE"},
        {"drag", 3, 4, {K::Path, K::Signed, K::Signed, K::Count}, "drag PATH DX DY [STEPS]"},
        {"wait", 1, 1, {K::Number}, "wait SECONDS"},
        {"timeout", 1, 1, {K::Number}, "timeout SECONDS"},
        {"message", 2, 3, {K::Text, K::Text, K::Text}, "message ELEMENT METHOD [TEXT]"},
        {"expect-visible", 1, 1, {K::Path}, "expect-visible PATH"},
        {"expect-hidden", 1, 1, {K::Path}, "expect-hidden PATH"},
        {"expect-text", 2, 2, {K::Path, K::Text}, "expect-text PATH TEXT"},
        {"expect-on", 1, 1, {K::Path}, "expect-on PATH"},
        {"expect-off", 1, 1, {K::Path}, "expect-off PATH"},
        {"expect-interactable", 1, 1, {K::Path}, "expect-interactable PATH"},
        {"expect-not-interactable", 1, 1, {K::Path}, "expect-not-interactable PATH"},
        // The app: screens, the store, toasts, the host, the server, the process.
        {"expect-open", 1, 2, {K::Text}, "expect-open SCREEN [LAYER]"},
        {"expect-closed", 1, 1, {K::Text}, "expect-closed SCREEN"},
        {"expect-front", 1, 1, {K::Text}, "expect-front SCREEN"},
        {"expect-store", 2, 2, {K::Text}, "expect-store KEY VALUE|absent"},
        {"expect-toast", 1, 1, {K::Text}, "expect-toast TEXT"},
        {"expect-event", 1, 2, {K::Text}, "expect-event EVENT [TEXT]"},
        {"host-callback", 2, 2, {K::Text}, "host-callback NAME TEXT"},
        {"host-set", 2, 2, {K::Text}, "host-set KEY VALUE"},
        {"expect-host-call", 1, 2, {K::Text}, "expect-host-call METHOD [ARG]"},
        {"expect-no-host-call", 1, 1, {K::Text}, "expect-no-host-call METHOD"},
        {"type-sms-code", 2, 2, {K::Path, K::Text}, "type-sms-code PATH PHONE"},
        {"type-wrong-sms-code", 2, 2, {K::Path, K::Text}, "type-wrong-sms-code PATH PHONE"},
        {"expect-no-request", 1, 1, {K::Text}, "expect-no-request PATH"},
        {"pause", 0, 0, {}, "pause"},
        {"resume", 0, 0, {}, "resume"},
        {"restart", 0, 0, {}, "restart"},
        {"screenshot", 1, 1, {K::Text}, "screenshot FILE"},
    };
    return table;
}

}  // namespace

std::span<const CommandSpec> FlowCommands() { return Table(); }

// Compares names exactly, row by row, and returns null for an unknown one.
const CommandSpec* FindCommand(std::string_view name) {
    const auto& table = Table();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const CommandSpec& c) { return c.name == name; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace zephyl::flow
