#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>
#include <cstdint>

namespace kcos {

/// A sequence that the host reads once, front to back, through `Enumeration` handles. It is freed with the
/// last handle.
template <class T>
class EnumerationUtil {
public:
    EnumerationUtil() = default;
    EnumerationUtil(const EnumerationUtil&) = delete;
    EnumerationUtil& operator=(const EnumerationUtil&) = delete;
    virtual ~EnumerationUtil() = default;

    virtual bool hasMoreElements() const = 0;

    /// Only while `hasMoreElements`.
    virtual T nextElement() = 0;

private:
    friend void intrusive_ptr_add_ref(EnumerationUtil* enumeration) noexcept { ++enumeration->references_; }
    friend void intrusive_ptr_release(EnumerationUtil* enumeration) noexcept {
        if (--enumeration->references_ == 0) delete enumeration;
    }

    std::uint32_t references_ = 0;
};

/// A counted handle to an enumeration. A handle without one reads as empty.
template <class T>
class Enumeration {
public:
    Enumeration() = default;

    /// Takes a reference to `enumeration`, which must have been made with `new`.
    explicit Enumeration(EnumerationUtil<T>* enumeration) : enumeration_(enumeration) {}

    bool hasMoreElements() const { return enumeration_ && enumeration_->hasMoreElements(); }

    /// Only while `hasMoreElements`.
    T nextElement() { return enumeration_->nextElement(); }

private:
    boost::intrusive_ptr<EnumerationUtil<T>> enumeration_;
};

}  // namespace kcos
