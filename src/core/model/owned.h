// A part of the model that the model owns: as std::unique_ptr, but what is reached through
// a const owner is const, so that a read-only model cannot be changed through its parts.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace korvalin {

template <class T>
class TOwned {
public:
    TOwned() = default;
    TOwned(std::nullptr_t) {}
    TOwned(std::unique_ptr<T> p) : p_(std::move(p)) {}
    TOwned& operator=(std::unique_ptr<T> p) {
        p_ = std::move(p);
        return *this;
    }
    // Hands the part over, leaving this one empty.
    operator std::unique_ptr<T>() && { return std::move(p_); }

    T* get() { return p_.get(); }
    const T* get() const { return p_.get(); }
    T& operator*() { return *p_; }
    const T& operator*() const { return *p_; }
    T* operator->() { return p_.get(); }
    const T* operator->() const { return p_.get(); }
    explicit operator bool() const { return bool(p_); }
    void reset() { p_.reset(); }

private:
    std::unique_ptr<T> p_;
};

}  // namespace korvalin
