/*
 * Lists the reference fields of an element by passing each component's Describe a PropertyIO that
 * answers as a saver does. Collector skips plain values and turns each saved reference into an
 * entry of one vector shared by the components, which FindReference then searches.
 */
#include "platform/flow/ReferenceCollector.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"

namespace zephyl::flow {

namespace {

// Reads a component's references the way saving it would, and nothing else.
class Collector final : public engine::PropertyIO {
public:
    explicit Collector(std::vector<Reference>& out) : out_(out) {}

    // Plain values come in by reference; the empty bodies leave them as they are.
    void Field(std::string_view, bool&) override {}
    void Field(std::string_view, int&) override {}
    void Field(std::string_view, float&) override {}
    void Field(std::string_view, std::string&) override {}
    void Field(std::string_view, engine::Vec2&) override {}
    void Field(std::string_view, engine::Color&) override {}
    void Field(std::string_view, std::vector<std::string>&) override {}

protected:
    bool Loading() const override { return false; }
    bool WantsRefs() const override { return true; }
    std::optional<ResolvedRef> LoadRef(std::string_view, std::optional<std::size_t>) override {
        return {};
    }
    std::optional<std::size_t> RefListSize(std::string_view) override { return {}; }
    // An unset reference still gets an entry, with nullptr as its one target. An empty list has no
    // targets at all, and `list` tells the two kinds apart.
    void SaveRef(std::string_view name, engine::Element* target) override {
        out_.push_back({std::string(name), {target}, false});
    }
    void SaveRefList(std::string_view name, const std::vector<engine::Element*>& targets) override {
        out_.push_back({std::string(name), targets, true});
    }
    [[noreturn]] void Mistyped(std::string_view, const std::string&, std::string_view) override {
        throw std::logic_error("collecting references never checks their types");
    }

private:
    std::vector<Reference>& out_;
};

}  // namespace

std::vector<Reference> CollectReferences(engine::Element& element) {
    std::vector<Reference> references;
    Collector collector(references);
    for (const auto& component : element.Components()) component->Describe(collector);
    return references;
}

// The answer points into `references`, so it holds only while that vector lives and is not
// changed. When two components have a field of the same name and kind, the earlier component's is
// found.
const Reference* FindReference(const std::vector<Reference>& references, std::string_view name,
                               bool list) {
    auto it = std::find_if(references.begin(), references.end(),
                           [&](const Reference& r) { return r.name == name && r.list == list; });
    return it == references.end() ? nullptr : &*it;
}

}  // namespace zephyl::flow
