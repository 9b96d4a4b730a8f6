#include "platform/flow/ElementPath.h"

#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/flow/Numbers.h"
#include "platform/flow/ReferenceCollector.h"
#include "platform/ui/LazyColumn.h"

namespace zephyl::flow {

namespace {

engine::Element* FindLiving(const engine::Element& from, std::string_view name) {
    for (std::size_t i = 0; i < from.ChildCount(); ++i) {
        engine::Element* child = from.Child(i);
        if (child->DestroyPending()) continue;
        if (child->Name() == name) return child;
        if (engine::Element* found = FindLiving(*child, name)) return found;
    }
    return nullptr;
}

engine::Element* FindRoot(const engine::Element& scene, std::string_view name) {
    for (std::size_t i = 0; i < scene.ChildCount(); ++i) {
        engine::Element* root = scene.Child(i);
        if (!root->DestroyPending() && root->Name() == name) return root;
    }
    return FindLiving(scene, name);
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

ElementPath ElementPath::Parse(std::string_view text) {
    ElementPath path;
    path.text_ = std::string(text);
    if (text.empty()) throw std::invalid_argument("an empty path");
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        std::string_view part = text.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty()) throw std::invalid_argument("an empty segment in " + Quoted(text));
        Segment segment;
        if (part.back() == ']') {
            const std::size_t open = part.rfind('[');
            const std::optional<long> index =
                open == std::string_view::npos
                    ? std::nullopt
                    : ParseCount(part.substr(open + 1, part.size() - open - 2));
            if (!index || open == 0)
                throw std::invalid_argument("a list item is NAME[N]: " + Quoted(part));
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
    const auto& segments = path.Segments();
    engine::Element* current = FindRoot(scene, segments.front().name);
    if (!current) return {nullptr, "no element named " + Quoted(segments.front().name)};
    std::string walked = segments.front().name;
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const ElementPath::Segment& segment = segments[i];
        const std::vector<Reference> references = CollectReferences(*current);
        const Reference* field = FindReference(references, segment.name, segment.index.has_value());
        const std::string here = Quoted(walked);
        if (segment.index) {
            if (!field) return {nullptr, here + " has no list field " + Quoted(segment.name)};
            if (*segment.index >= field->targets.size())
                return {nullptr, "list field " + segment.name + " of " + here + " has " +
                                     std::to_string(field->targets.size()) + " items"};
            current = field->targets[*segment.index];
            if (!current)
                return {nullptr, segment.name + "[" + std::to_string(*segment.index) + "] of " +
                                     here + " is empty"};
        } else if (field) {
            current = field->targets.front();
            if (!current) return {nullptr, "field " + segment.name + " of " + here + " is empty"};
        } else {
            current = FindLiving(*current, segment.name);
            if (!current)
                return {nullptr, here + " has no field or descendant " + Quoted(segment.name)};
        }
        if (current->DestroyPending())
            return {nullptr, Quoted(walked + "/" + segment.name) + " is being destroyed"};
        // An item of a long list has its parts only while near the view: the flow scrolls to
        // it, as a user would.
        if (const engine::Element* parent = current->Parent())
            if (auto* column = parent->GetComponent<ui::LazyColumn>()) column->Reveal(*current);
        walked += "/" + segments[i].name +
                  (segment.index ? "[" + std::to_string(*segment.index) + "]" : "");
    }
    return {current, {}};
}

}  // namespace zephyl::flow
