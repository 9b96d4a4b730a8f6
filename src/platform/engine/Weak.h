#pragma once

#include <memory>
#include <stdexcept>

namespace zephyl::engine {

// Thrown when code reaches through a weak handle whose object is gone. The
// engine contains it like any other failure of app code.
class DestroyedObjectError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Base of every object that weak handles may point at. The token dies with the
// object, which is how handles learn that it is gone.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    const std::shared_ptr<const void>& LifeToken() const { return token_; }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>();
};

// A handle that knows when its object has been destroyed. It never keeps the
// object alive; Get() answers nullptr once the object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object)  // NOLINT: implicit on purpose, a raw pointer converts to a handle
        : object_(object), token_(object ? object->LifeToken() : nullptr) {}

    T* Get() const { return token_.expired() ? nullptr : object_; }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }

    T* operator->() const {
        T* object = Get();
        if (!object) throw DestroyedObjectError("use of a destroyed or unset object");
        return object;
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace zephyl::engine
