#pragma once

#include <memory>
#include <type_traits>

#include "platform/engine/Weak.h"

namespace zephyl {

class EventArgs;

// A handler of bus events: a method of an object, called with the sender and the record.
//
// Its identity is the object plus the method, so a handler made afresh for the same method of
// the same object equals the first one: subscribers unsubscribe with a new value. The object is
// held weakly (it must be an engine Lifetime, as every component is), so a subscription that its
// owner forgot to remove is skipped rather than called on a destroyed object.
template <class Sender>
class EventHandler {
public:
    template <class Owner>
    EventHandler(Owner* owner, void (Owner::*method)(Sender sender, const EventArgs* args))
        : binding_(std::make_shared<MemberBinding<Owner>>(owner, method)) {
        static_assert(std::is_base_of_v<engine::Lifetime, Owner>,
                      "a handler's object must be an engine Lifetime so that it cannot dangle");
    }

    // False once the object is gone.
    bool Alive() const { return binding_->Alive(); }
    void operator()(Sender sender, const EventArgs* args) const { binding_->Call(sender, args); }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a.binding_->Same(*b.binding_);
    }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual bool Alive() const = 0;
        virtual void Call(Sender sender, const EventArgs* args) const = 0;
        virtual bool Same(const Binding& other) const = 0;
    };

    template <class Owner>
    struct MemberBinding final : Binding {
        using Method = void (Owner::*)(Sender, const EventArgs*);

        MemberBinding(Owner* owner, Method method) : owner(owner), method(method) {}

        bool Alive() const override { return owner.Alive(); }
        void Call(Sender sender, const EventArgs* args) const override {
            if (Owner* object = owner.Get()) (object->*method)(sender, args);
        }
        bool Same(const Binding& other) const override {
            const auto* same = dynamic_cast<const MemberBinding*>(&other);
            return same && same->owner.Get() == owner.Get() && same->method == method;
        }

        engine::Weak<Owner> owner;
        Method method;
    };

    std::shared_ptr<const Binding> binding_;
};

}  // namespace zephyl
