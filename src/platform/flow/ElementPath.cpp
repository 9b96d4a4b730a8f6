/*
 * Turns the text of an element path into a form that can be looked up, and looks it up in a live
 * scene. Parse decides once between the two forms: a role with a quoted label, or segments split
 * at slashes. Resolve then either searches a freshly built accessibility tree or walks from a root
 * element, segment by segment, through reference fields and descendants. Malformed text throws,
 * whereas an element that cannot be found comes back as a Resolution with a null element and a
 * problem. Resolving can change the scene, because it reveals items of lazy columns on the way.
 */
#include "platform/flow/ElementPath.h"

#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/flow/Numbers.h"
#include "platform/flow/ReferenceCollector.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/LazyColumn.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::flow {

namespace {

// Tests a child before its descendants, and those before the next sibling. A child being destroyed
// is skipped together with everything beneath it, and `from` itself is not a candidate.
engine::Element* FindLiving(const engine::Element& from, std::string_view name) {
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        engine::Element* child = from.Child(i);
        if (child->DestroyPending()) continue;
        if (child->Name() == name) return child;
        if (engine::Element* found = FindLiving(*child, name)) return found;
    }
    return nullptr;
}

// Two passes make a root win over a deeper element that comes earlier: with roots A (holding a
// child B) and B, the name B gives the root, where FindLiving alone would give the child of A.
engine::Element* FindRoot(const engine::Element& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.ChildCount(); ++i) {
        engine::Element* root = scene.Child(i);
        if (!root->DestroyPending() && root->Name() == name) return root;
    }
    return FindLiving(scene, name);
}

std::string Quoted(std::string_view text) { return std::string("'").append(text).append("'"); }

// `ROLE "LABEL"`, the label's quotes and backslashes escaped with a backslash; none when the
// text does not start with a role and a space.
std::optional<ElementPath::LabelTarget> ParseByLabel(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space == std::string_view::npos || !ElementPath::IsRole(text.substr(0, space)))
        return std::nullopt;
    std::string_view quoted = text.substr(space + 1);
    // The size test matters for a lone quote character, which would otherwise count as both the
    // opening and the closing quote.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        throw std::invalid_argument("a control by label is ROLE \"LABEL\": " + Quoted(text));
    std::string label;
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        // A backslash is dropped and the character after it taken as it is, so "a\"b" gives a"b.
        // The bound keeps the closing quote out of this: a backslash directly before it stands for
        // itself.
        if (quoted[i] == '\\' && i + 2 < quoted.size()) ++i;
        label += quoted[i];
    }
    if (label.empty()) throw std::invalid_argument("an empty label in " + Quoted(text));
    return ElementPath::LabelTarget{std::string(text.substr(0, space)), std::move(label)};
}

// The widening goes one way: the name of Toggle also matches a Radio, but the name of Radio does
// not match a Toggle.
bool RoleMatches(std::string_view wanted, ui::AccessRole role) {
    if (wanted == ui::RoleName(ui::AccessRole::Toggle) && role == ui::AccessRole::Radio)
        return true;
    return wanted == ui::RoleName(role);
}

// A control's label is the texts it shows joined by spaces; a path may give the first of them
// alone (a plan card "连续包月 ￥ 19.9 次月19.9元续费" by "连续包月").
bool LabelMatches(std::string_view wanted, std::string_view label) {
    // The space required after the prefix keeps "Save" from matching "Saved", while "Save now"
    // matches. The size comparison comes first so that the index stays inside the label.
    return label == wanted || (label.size() > wanted.size() && label.starts_with(wanted) &&
                               label[wanted.size()] == ' ');
}

Resolution ResolveByLabel(engine::Element& scene, const ElementPath::LabelTarget& target) {
    const ui::AccessTree tree = ui::BuildAccessTree(ui::UiSystem::Of(*scene.GetEngine()));
    std::vector<engine::Element*> found;
    for (const ui::AccessNode& node : tree.nodes)
        if (RoleMatches(target.role, node.role) && LabelMatches(target.label, node.label))
            found.push_back(node.element.Get());
    const std::string named = target.role + " \"" + target.label + "\"";
    if (found.empty()) return {nullptr, "no " + named + " is shown"};
    // Two matches are already an error, so with three or more the message still names just the
    // first two, in tree order.
    if (found.size() > 1)
        return {nullptr, named + " is both " + Quoted(found[0]->PathFrom(scene)) + " and " +
                             Quoted(found[1]->PathFrom(scene))};
    return {found.front(), {}};
}

}  // namespace

bool ElementPath::IsRole(std::string_view word) { return ui::RoleNamed(word).has_value(); }

// The inverse of ParseByLabel: quotes and backslashes get a backslash in front, so the label a"b
// is written "a\"b" and parses back to the same label.
std::string ElementPath::TextByLabel(std::string_view role, std::string_view label) {
    std::string text = std::string(role) + " \"";
    for (const char c : label) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text + '"';
}

ElementPath ElementPath::Parse(std::string_view text) {
    ElementPath path;
    path.text_ = std::string(text);
    if (text.empty()) throw std::invalid_argument("an empty path");
    // Must come before the split at slashes, since a label may contain one: button "a/b" is one
    // control, not two segments.
    if ((path.label_ = ParseByLabel(text))) return path;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        std::string_view part = text.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Catches a leading, trailing or doubled slash: "A/" leaves an empty part after the last
        // slash.
        if (part.empty()) throw std::invalid_argument("an empty segment in " + Quoted(text));
        Segment segment;
        // For "toggleList[0]", open is 10 and the size 13, so the index text is the 13 - 10 - 2 =
        // 1 character from position 11, and the name is the 10 characters before the bracket.
        if (part.back() == ']') {
            const std::size_t open = part.rfind('[');
            const std::optional<long> index =
                open == std::string_view::npos
                    ? std::nullopt
                    : ParseCount(part.substr(open + 1, part.size() - open - 2));
            if (!index || open == 0)
                throw std::invalid_argument("a list item is NAME[N]: " + Quoted(part));
            // An index picks from a list field of the element reached so far, and at the first
            // segment there is none yet.
            if (path.segments_.empty())
                throw std::invalid_argument("the first segment names a screen, not a list item: " +
                                            Quoted(part));
            segment.index = static_cast<std::size_t>(*index);
            part = part.substr(0, open);
        }
        segment.name = std::string(part);
        path.segments_.push_back(std::move(segment));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return path;
}

Resolution Resolve(engine::Element& scene, const ElementPath& path) {
    if (const auto& target = path.ByLabel()) return ResolveByLabel(scene, *target);
    const auto& segments = path.Segments();
    // Parse leaves at least one segment in a path without a label, which front() relies on.
    engine::Element* current = FindRoot(scene, segments.front().name);
    if (!current) return {nullptr, "no element named " + Quoted(segments.front().name)};
    std::string walked = segments.front().name;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const ElementPath::Segment& segment = segments[i];
        const std::vector<Reference> references = CollectReferences(*current);
        const Reference* field = FindReference(references, segment.name, segment.index.has_value());
        const std::string here = Quoted(walked);
        if (segment.index) {
            // An indexed segment has no fallback to descendants, unlike a plain name.
            if (!field) return {nullptr, here + " has no list field " + Quoted(segment.name)};
            if (*segment.index >= field->targets.size())
                return {nullptr, "list field " + segment.name + " of " + here + " has " +
                                     std::to_string(field->targets.size()) + " items"};
            current = field->targets[*segment.index];
            if (!current)
                return {nullptr, segment.name + "[" + std::to_string(*segment.index) + "] of " +
                                     here + " is empty"};
        } else if (field) {
            // A field that exists but is empty ends the walk here; a descendant of the same name
            // is not tried instead.
            current = field->targets.front();
            if (!current) return {nullptr, "field " + segment.name + " of " + here + " is empty"};
        } else {
            current = FindLiving(*current, segment.name);
            if (!current)
                return {nullptr, here + " has no field or descendant " + Quoted(segment.name)};
        }
        // FindRoot and FindLiving skip elements being destroyed, but a reference field may still
        // point at one.
        if (current->DestroyPending())
            return {nullptr, Quoted(walked + "/" + segment.name) + " is being destroyed"};
        // An item of a long list has its parts only while near the view: the flow scrolls to
        // it, as a user would.
        if (const engine::Element* parent = current->Parent())
            if (auto* column = parent->GetComponent<ui::LazyColumn>()) column->Reveal(*current);
        // Extended only after the step has succeeded, so the messages above name the last element
        // that was reached, for example 'Vippanel/toggleList[0]'.
        walked.append("/").append(segments[i].name);
        if (segment.index) walked.append("[").append(std::to_string(*segment.index)).append("]");
    }
    return {current, {}};
}

}  // namespace zephyl::flow
