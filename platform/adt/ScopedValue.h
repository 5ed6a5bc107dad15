#pragma once

#include <utility>

namespace qelcos {

/// Gives a variable a value for as long as it lives, and its former value back when it dies: how a scope sets what
/// is current for the code it runs, such as the console or the innermost collector, and nested scopes each set
/// their own.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : variable_(variable), former_(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { variable_ = std::move(former_); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& variable_;
    T former_;
};

}  // namespace qelcos
