#pragma once

#include <array>
#include <cstddef>
#include <typeinfo>

namespace qelcos {

/// What `answer` says of the class of `object`, worked out once for each class. It is for a question that a large
/// batch asks of tens of thousands of objects of a few classes, where a `dynamic_cast` or a comparison of types
/// would cost more than the rest of the work on an object. Objects mostly come in runs of one class, so the last
/// class's answer is looked at first. `answer` may look at nothing but the object's class. The host is
/// single-threaded.
template <auto answer, class Base>
auto answerForClass(const Base& object) {
    using Answer = decltype(answer(object));
    struct Known {
        const std::type_info* type = nullptr;
        Answer value{};
    };
    // A handful of classes are asked of; any beyond these are answered afresh each time.
    static constinit std::array<Known, 8> known{};
    static constinit const Known* last = nullptr;
    const std::type_info* type = &typeid(object);
    if (last && last->type == type) return last->value;
    for (Known& entry : known) {
        if (!entry.type) entry = {type, answer(object)};
        if (entry.type == type) return (last = &entry)->value;
    }
    return answer(object);
}

}  // namespace qelcos
