/*
 * Turns JSON element descriptions into live element trees and live trees back into JSON; a clone
 * is the second followed by the first. Building creates the whole tree with its components, notes
 * each component beside its JSON object, then runs Describe on them with a JsonReader, once for
 * plain fields and once for references, and at the end refuses stored members that nothing read.
 * Describing walks a tree once with a JsonWriter through the same Describe calls, and collects
 * targets outside the source in a table whose slot numbers go into the JSON. The parent receives
 * only a finished tree.
 */
#include "platform/engine/ViewLoader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Element.h"
#include "platform/engine/HexColor.h"
#include "platform/engine/PropertyIO.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

namespace zephyl::engine {

using json::Json;

namespace {

// Gives the two-number list that ReadVec accepts, so a written vector can be read back.
Json VecJson(Vec2 v) { return Json::array({v.x, v.y}); }

// Where in which view a problem is, for one-line messages.
struct Place {
    std::string view;
    std::string elementPath;  // "" for the root

    // View "Shop" with path "list/a" gives "view Shop, element 'list/a': ", and the root, whose
    // path is empty, gives just "view Shop: ".
    std::string Prefix() const {
        return "view " + view + (elementPath.empty() ? "" : ", element '" + elementPath + "'") +
               ": ";
    }
};

// Reads the plain fields (first pass) or the references (second pass) of one
// component from its stored object.
class JsonReader final : public PropertyIO {
public:
    // The reader keeps references to its arguments and a view of the type name, so all of them
    // must outlive it. The consumed list belongs to the caller and keeps growing over both passes
    // of one component.
    JsonReader(const Json& object, const Place& place, std::string_view type, bool refs,
               Element& root, const std::vector<Element*>& externals, const Json& theme,
               std::vector<const Json*>& consumed)
        : object_(object),
          place_(place),
          type_(type),
          refs_(refs),
          root_(root),
          externals_(externals),
          theme_(theme),
          consumed_(consumed) {}

    // An absent member leaves the value as the component initialised it, so defaults live in the
    // component and not here. The other plain overloads keep the same rule.
    void Field(std::string_view name, bool& value) override {
        if (const Json* v = Take(name))
            value = As<bool>(name, *v, v->is_boolean(), "true or false");
    }
    // Whole numbers only: 3 is read and 3.5 is refused, while the float overload takes both.
    void Field(std::string_view name, int& value) override {
        if (const Json* v = Take(name))
            value = As<int>(name, *v, v->is_number_integer(), "an integer");
    }
    void Field(std::string_view name, float& value) override {
        if (const Json* v = Take(name)) value = As<float>(name, *v, v->is_number(), "a number");
    }
    void Field(std::string_view name, std::string& value) override {
        if (const Json* v = Take(name)) value = As<std::string>(name, *v, v->is_string(), "a text");
    }
    void Field(std::string_view name, Vec2& value) override {
        if (const Json* v = Take(name)) value = ReadVec(name, *v);
    }
    // A value that is not a text skips the parser and ends in the same message as a text the
    // parser refuses.
    void Field(std::string_view name, Color& value) override {
        const Json* v = Take(name);
        if (!v) return;
        std::optional<Color> color =
            v->is_string() ? ParseHexColor(v->get<std::string>()) : std::nullopt;
        if (!color) Fail(name, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        value = *color;
    }
    // The stored list replaces the component's default entries instead of adding to them. A theme
    // token can stand for the whole list but not for one text in it, because only Take looks into
    // the theme.
    void Field(std::string_view name, std::vector<std::string>& value) override {
        const Json* v = Take(name);
        if (!v) return;
        if (!v->is_array()) Fail(name, "expected a list of texts");
        value.clear();
        for (const Json& item : *v) {
            if (!item.is_string()) Fail(name, "expected a list of texts");
            value.push_back(item.get<std::string>());
        }
    }

    // Exactly two numbers are accepted, so [1, 2, 3] fails. It is public because ReadRect uses it
    // for the rectangle's members, which do not pass through Take.
    Vec2 ReadVec(std::string_view name, const Json& v) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(name, "expected [x, y]");
        return {v[0].get<float>(), v[1].get<float>()};
    }

protected:
    bool Loading() const override { return true; }
    bool WantsRefs() const override { return refs_; }

    // An absent member returns nothing, while a stored null returns a result that holds no
    // element, so the caller can tell "not mentioned" from "set to none". Any other value must
    // lead to an element or the build fails.
    std::optional<ResolvedRef> LoadRef(std::string_view name,
                                       std::optional<std::size_t> index) override {
        auto it = object_.find(name);
        if (it == object_.end()) return std::nullopt;
        const Json* v = &*it;
        // The member itself is recorded before stepping into a list, since the final check
        // compares addresses of members and not of list entries. A list read entry by entry is
        // recorded several times, which does not affect that check.
        consumed_.push_back(v);
        if (index) {
            if (!v->is_array()) Fail(name, "expected a list of paths");
            v = &v->at(*index);
        }
        // Names the exact entry in messages: index 1 of toggleList becomes "toggleList[1]".
        const std::string field =
            index ? std::string(name) + "[" + std::to_string(*index) + "]" : std::string(name);
        if (v->is_null()) return ResolvedRef{nullptr, ""};
        if (v->is_object() && v->contains("external") && v->at("external").is_number_unsigned()) {
            // The slot indexes the table that JsonWriter filled. Instantiate passes an empty
            // table, so even slot 0 is out of range in a stored view file.
            const std::size_t slot = v->at("external").get<std::size_t>();
            if (slot >= externals_.size()) Fail(field, "external reference out of range");
            return ResolvedRef{externals_[slot], "<outside the view>"};
        }
        if (!v->is_string()) Fail(field, "expected a path");
        const std::string path = v->get<std::string>();
        // Paths are looked up from the root of the tree being built, not from the element that
        // owns the component.
        Element* target = root_.FindPath(path);
        if (!target)
            throw ViewError(place_.Prefix() + "field " + field + ": no element at path '" + path +
                            "'");
        return ResolvedRef{target, path};
    }

    std::optional<std::size_t> RefListSize(std::string_view name) override {
        auto it = object_.find(name);
        if (it == object_.end()) return std::nullopt;
        if (!it->is_array()) Fail(name, "expected a list of paths");
        return it->size();
    }

    void SaveRef(std::string_view, Element*) override {}
    void SaveRefList(std::string_view, const std::vector<Element*>&) override {}

    [[noreturn]] void Mistyped(std::string_view name, const std::string& path,
                               std::string_view expectedType) override {
        throw ViewError(place_.Prefix() + "field " + std::string(name) + ": element at path '" +
                        path + "' has no " + std::string(expectedType));
    }

private:
    // The stored value of a field; "@name" stands for the theme's value of
    // that name, so views share one palette and one set of sizes.
    const Json* Take(std::string_view name) {
        // Plain fields count as absent in the reference pass, so the values from the first pass
        // stay untouched.
        if (refs_) return nullptr;
        auto it = object_.find(name);
        if (it == object_.end()) return nullptr;
        // Recorded before the theme is consulted: the final check looks for the stored member's
        // address, and the theme's value lives in another object.
        consumed_.push_back(&*it);
        if (!it->is_string() || !it->get_ref<const std::string&>().starts_with('@')) return &*it;
        const std::string& token = it->get_ref<const std::string&>();
        // "@gold" looks up "gold". The result is returned as it is, so a theme value that itself
        // starts with "@" is not followed further.
        const Json* themed = json::Member(theme_, std::string_view(token).substr(1));
        if (!themed) Fail(name, "no theme value " + token);
        return themed;
    }

    // The caller passes the type test as ok, and the conversion runs only once it holds, so a
    // mismatch is reported with view, element, component and field.
    template <class T>
    T As(std::string_view name, const Json& v, bool ok, const char* expected) {
        if (!ok) Fail(name, std::string("expected ") + expected);
        return v.get<T>();
    }

    [[noreturn]] void Fail(std::string_view field, const std::string& problem) {
        throw ViewError(place_.Prefix() + std::string(type_) + "." + std::string(field) + ": " +
                        problem);
    }

    const Json& object_;
    const Place& place_;
    std::string_view type_;
    bool refs_;
    Element& root_;
    const std::vector<Element*>& externals_;
    const Json& theme_;
    // The stored values read, so that a member nothing read can be named; a few per component,
    // where a set of names cost an allocation for every field of every view built.
    std::vector<const Json*>& consumed_;
};

// Writes a live component's members; references inside the source tree become
// paths, others become slots of the external table.
class JsonWriter final : public PropertyIO {
public:
    // The externals table is shared by all writers of one description, so a slot number is unique
    // across the whole tree and not just within one component.
    JsonWriter(Json& object, const Element& root, std::vector<Element*>& externals)
        : object_(object), root_(root), externals_(externals) {}

    void Field(std::string_view name, bool& value) override { Put(name, value); }
    void Field(std::string_view name, int& value) override { Put(name, value); }
    void Field(std::string_view name, float& value) override { Put(name, value); }
    void Field(std::string_view name, std::string& value) override { Put(name, value); }
    void Field(std::string_view name, Vec2& value) override { Put(name, VecJson(value)); }
    void Field(std::string_view name, Color& value) override { Put(name, HexColor(value)); }
    void Field(std::string_view name, std::vector<std::string>& value) override {
        Put(name, value);
    }

protected:
    bool Loading() const override { return false; }
    // Writing needs no second pass, because the tree already exists: one Describe call covers
    // plain fields and references.
    bool WantsRefs() const override { return true; }
    std::optional<ResolvedRef> LoadRef(std::string_view, std::optional<std::size_t>) override {
        return std::nullopt;
    }
    std::optional<std::size_t> RefListSize(std::string_view) override { return std::nullopt; }
    void SaveRef(std::string_view name, Element* target) override { Put(name, RefJson(target)); }
    void SaveRefList(std::string_view name, const std::vector<Element*>& targets) override {
        Json list = Json::array();
        for (Element* target : targets) list.push_back(RefJson(target));
        Put(name, std::move(list));
    }
    [[noreturn]] void Mistyped(std::string_view, const std::string&, std::string_view) override {
        throw std::logic_error("a writer never checks reference types");
    }

private:
    // Writing a name again replaces its earlier value.
    template <class V>
    void Put(std::string_view name, V&& value) {
        object_[std::string(name)] = std::forward<V>(value);
    }

    // Produces the forms LoadRef understands: null for no target, "" for the root, a path for an
    // element below it, and an object with a slot number for anything else.
    Json RefJson(Element* target) {
        if (!target) return nullptr;
        if (target == &root_) return "";
        if (target->IsDescendantOf(root_)) return target->PathFrom(root_);
        // The table is not searched for repeats. Two references to one outside element take slots
        // 0 and 1, both holding the same pointer.
        externals_.push_back(target);
        return Json{{"external", externals_.size() - 1}};
    }

    Json& object_;
    const Element& root_;
    std::vector<Element*>& externals_;
};

// A missing rect, or a missing key in it, keeps RectTransform's default. A malformed pair throws
// through the reader, for example "view Shop, element 'top': rect.pivot: expected [x, y]".
RectTransform ReadRect(const Json* rect, JsonReader& reader) {
    RectTransform r;
    if (!rect) return r;
    auto vec = [&](const char* key, Vec2& target) {
        if (auto it = rect->find(key); it != rect->end()) target = reader.ReadVec(key, *it);
    };
    vec("anchorMin", r.anchorMin);
    vec("anchorMax", r.anchorMax);
    vec("anchoredPosition", r.anchoredPosition);
    vec("sizeDelta", r.sizeDelta);
    vec("pivot", r.pivot);
    vec("scale", r.scale);
    vec("turn", r.turn);
    if (auto it = rect->find("rotation"); it != rect->end() && it->is_number())
        r.rotation = it->get<float>();
    if (auto it = rect->find("depth"); it != rect->end() && it->is_number())
        r.depth = it->get<float>();
    return r;
}

// The keys must match those in ReadRect. A rectangle member added to only one of the two would
// fall back to its default in every clone.
Json WriteRect(const RectTransform& r) {
    return Json{{"anchorMin", VecJson(r.anchorMin)},
                {"anchorMax", VecJson(r.anchorMax)},
                {"anchoredPosition", VecJson(r.anchoredPosition)},
                {"sizeDelta", VecJson(r.sizeDelta)},
                {"pivot", VecJson(r.pivot)},
                {"rotation", r.rotation},
                {"scale", VecJson(r.scale)},
                {"depth", r.depth},
                {"turn", VecJson(r.turn)}};
}

}  // namespace

// Holds what outlives a single build: the parsed views and the theme, both filled on first use by
// const methods and kept as long as the loader. The resources and the registry are only referenced
// and must outlive it.
struct ViewLoader::Impl {
    const Resources& resources;
    const ComponentRegistry& registry;
    mutable std::unordered_map<std::string, Json> cache;
    mutable std::optional<Json> theme;

    // assets/theme.json: one object of named colours and sizes; none is fine.
    const Json& Theme() const {
        if (!theme) {
            std::optional<std::string> text = resources.LoadText("theme.json");
            if (!text) {
                theme = Json::object();
            } else {
                theme = json::Parse(*text);
                if (!theme || !theme->is_object()) {
                    // Emptied before throwing, because a failed parse must not pass for a loaded
                    // theme; the next call reads the file again.
                    theme.reset();
                    throw ViewError("theme.json is not a JSON object");
                }
            }
        }
        return *theme;
    }

    // Only a successfully parsed view enters the cache, so a failed one is tried again on the next
    // call. The returned reference stays valid when other views are added, since unordered_map
    // does not move its entries.
    const Json& LoadDescription(std::string_view viewName) const {
        auto it = cache.find(std::string(viewName));
        if (it != cache.end()) return it->second;
        const std::string path = "prefab/" + std::string(viewName) + ".json";
        std::optional<std::string> text = resources.LoadText(path);
        if (!text) throw ViewError("view " + std::string(viewName) + ": no stored view " + path);
        std::optional<Json> parsed = json::Parse(*text);
        if (!parsed || !parsed->is_object())
            throw ViewError("view " + std::string(viewName) + ": " + path +
                            " is not a JSON object");
        return cache.emplace(std::string(viewName), std::move(*parsed)).first->second;
    }

    // One component waiting to be filled. The component is owned by its element, and object, type
    // and consumed all point into the description, which must therefore stay unchanged until Build
    // returns.
    struct Pending {
        Component* component;
        const Json* object;
        // Shared by the components of one element.
        std::shared_ptr<const Place> place;
        std::string_view type;
        std::vector<const Json*> consumed;
    };

    // parentPath is nothing for the view's root, whose own path is "".
    std::unique_ptr<Element> BuildElement(const Json& desc, const std::string& view,
                                          const std::optional<std::string>& parentPath,
                                          std::vector<Pending>& pending) const {
        // Starts with the parent's path, since the element's own name is not known yet. An entry
        // without a name is thus reported at its parent.
        Place place{view, parentPath.value_or("")};
        if (!desc.is_object()) throw ViewError(place.Prefix() + "an element must be a JSON object");
        const Json* name = json::Member(desc, "name");
        if (!name || !name->is_string())
            throw ViewError(place.Prefix() + "element without a \"name\"");
        auto element = std::make_unique<Element>(name->get<std::string>());
        // The optional separates the root from its direct children. Under root "Vippanel" the
        // paths run "", then "top", then "top/btn_close", which is the form references use.
        const std::string myPath = !parentPath           ? std::string{}
                                   : parentPath->empty() ? element->Name()
                                                         : *parentPath + "/" + element->Name();
        place.elementPath = myPath;

        std::vector<const Json*> unused;
        static const std::vector<Element*> noExternals;
        // Serves only ReadRect's pairs and their error messages, so the external table is empty
        // and the consumed list is thrown away.
        JsonReader rectReader(desc, place, "rect", false, *element, noExternals, Theme(), unused);
        element->SetRect(ReadRect(json::Member(desc, "rect"), rectReader));
        if (const Json* active = json::Member(desc, "active")) {
            if (!active->is_boolean())
                throw ViewError(place.Prefix() + "\"active\" must be true or false");
            element->SetActive(active->get<bool>());
        }
        if (const Json* components = json::Member(desc, "components")) {
            if (!components->is_array())
                throw ViewError(place.Prefix() + "\"components\" must be a list");
            std::shared_ptr<const Place> shared;
            for (const Json& c : *components) {
                const Json* type = json::Member(c, "type");
                if (!type || !type->is_string())
                    throw ViewError(place.Prefix() + "component without a \"type\"");
                std::unique_ptr<Component> component =
                    registry.Create(type->get_ref<const std::string&>());
                if (!component)
                    throw ViewError(place.Prefix() + "unknown component type '" +
                                    type->get<std::string>() + "'");
                // Made once per element and only after its path is final; elements without
                // components never allocate one.
                if (!shared) shared = std::make_shared<const Place>(place);
                // The list of read members starts with "type", which is read here and not by
                // Describe; without it the final check would reject every component.
                pending.push_back(
                    {component.get(), &c, shared, type->get_ref<const std::string&>(), {type}});
                pending.back().consumed.reserve(c.size());
                element->AddComponent(std::move(component));
            }
        }
        if (const Json* children = json::Member(desc, "children")) {
            if (!children->is_array())
                throw ViewError(place.Prefix() + "\"children\" must be a list");
            // Children append to the same pending list, so after the outermost call it covers the
            // whole tree, each element's components before those of its children.
            for (const Json& child : *children)
                element->AdoptChild(BuildElement(child, view, myPath, pending));
        }
        return element;
    }

    // The local root owns the whole tree until it is returned, so any exception on the way
    // destroys everything built so far.
    std::unique_ptr<Element> Build(const Json& desc, const std::string& view,
                                   const std::vector<Element*>& externals) const {
        std::vector<Pending> pending;
        std::unique_ptr<Element> root = BuildElement(desc, view, std::nullopt, pending);
        // The outer loop is the pass: every component has its plain fields before any reference is
        // resolved. Describe therefore runs twice on each component and must tolerate that.
        for (bool refs : {false, true}) {
            for (Pending& p : pending) {
                JsonReader reader(*p.object, *p.place, p.type, refs, *root, externals, Theme(),
                                  p.consumed);
                try {
                    p.component->Describe(reader);
                } catch (const ViewError&) {
                    throw;
                } catch (const std::exception& e) {
                    // A component that checks a stored value itself (an
                    // enumeration name, say) gets its place named too.
                    throw ViewError(p.place->Prefix() + std::string(p.type) + ": " + e.what());
                }
            }
        }
        // Compares the address of each stored member with those recorded. With {"type": "Panel",
        // "btn_clos": "top/x"} and a component that reads btn_close, only "type" was recorded, so
        // the error names 'btn_clos' and a misspelling does not pass silently.
        for (const Pending& p : pending)
            for (auto it = p.object->begin(); it != p.object->end(); ++it)
                if (std::find(p.consumed.begin(), p.consumed.end(), &*it) == p.consumed.end())
                    throw ViewError(p.place->Prefix() + std::string(p.type) + " has no member '" +
                                    it.key() + "'");
        return root;
    }

    // The root stays the same through the recursion, because references are written relative to it
    // and not to the element at hand.
    Json DescribeElement(const Element& e, const Element& root,
                         std::vector<Element*>& externals) const {
        Json desc = {{"name", e.Name()}, {"active", e.ActiveSelf()}, {"rect", WriteRect(e.Rect())}};
        Json components = Json::array();
        for (const auto& c : e.Components()) {
            const std::string_view type = registry.NameOf(*c);
            // Without a registered name the copy could not be created again through the registry,
            // so describing stops here.
            if (type.empty())
                throw ViewError("cannot describe '" + e.Name() +
                                "': a component type is not registered");
            Json object = {{"type", std::string(type)}};
            JsonWriter writer(object, root, externals);
            c->Describe(writer);
            components.push_back(std::move(object));
        }
        desc["components"] = std::move(components);
        Json children = Json::array();
        // A transient child is left out with its whole subtree. The source itself is not asked, so
        // describing a transient element directly still works.
        for (std::size_t i = 0; i < e.ChildCount(); ++i)
            if (!e.Child(i)->IsTransient())
                children.push_back(DescribeElement(*e.Child(i), root, externals));
        desc["children"] = std::move(children);
        return desc;
    }
};

ViewLoader::ViewLoader(const Resources& resources, const ComponentRegistry& registry)
    : impl_(std::make_unique<Impl>(Impl{resources, registry, {}, std::nullopt})) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
ViewLoader::~ViewLoader() = default;

// Looks only for the file and does not parse it, so Instantiate can still throw for a view
// reported here.
bool ViewLoader::HasView(std::string_view viewName) const {
    return impl_->resources.Exists("prefab/" + std::string(viewName) + ".json");
}

Element& ViewLoader::Instantiate(std::string_view viewName, Element& parent) {
    const Json& desc = impl_->LoadDescription(viewName);
    return parent.AdoptChild(impl_->Build(desc, std::string(viewName), {}));
}

// The description is complete before the copy is adopted, so a parent inside the source does not
// make the copy contain itself. The raw external pointers are used only within this call.
Element& ViewLoader::Clone(const Element& source, Element& parent) {
    std::vector<Element*> externals;
    Json desc = impl_->DescribeElement(source, source, externals);
    return parent.AdoptChild(impl_->Build(desc, "clone of " + source.Name(), externals));
}

// The loader is held by reference, so a Copies must not outlive the ViewLoader that made it.
struct ViewLoader::Copies::State {
    const Impl& loader;
    Json description;
    std::string name;
    std::vector<Weak<Element>> externals;
};

ViewLoader::Copies::Copies(std::unique_ptr<State> state) : state_(std::move(state)) {}
ViewLoader::Copies::~Copies() = default;
ViewLoader::Copies::Copies(Copies&&) noexcept = default;
ViewLoader::Copies& ViewLoader::Copies::operator=(Copies&&) noexcept = default;

// The external table is rebuilt from the weak handles in its original order, which keeps the slot
// numbers in the description valid. A vanished target is noticed before anything is built.
Element& ViewLoader::Copies::MakeUnder(Element& parent) const {
    std::vector<Element*> externals;
    for (const Weak<Element>& external : state_->externals) {
        if (!external)
            throw std::logic_error("copies of " + state_->name +
                                   ": an element it refers to is gone");
        externals.push_back(external.Get());
    }
    return parent.AdoptChild(state_->loader.Build(state_->description, state_->name, externals));
}

ViewLoader::Copies ViewLoader::CopiesOf(const Element& source) const {
    std::vector<Element*> externals;
    Json description = impl_->DescribeElement(source, source, externals);
    // Raw pointers become weak handles here, because these targets may be destroyed between this
    // call and a later MakeUnder.
    std::vector<Weak<Element>> held(externals.begin(), externals.end());
    return Copies(std::make_unique<Copies::State>(Copies::State{
        *impl_, std::move(description), "clone of " + source.Name(), std::move(held)}));
}

// The external table ends with this call, so slot numbers in the text only show that a reference
// leads outside the source.
std::string ViewLoader::Describe(const Element& source) const {
    std::vector<Element*> externals;
    return json::Serialize(impl_->DescribeElement(source, source, externals));
}

}  // namespace zephyl::engine
