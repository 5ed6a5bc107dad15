/*
 * Holds the parts of the value traits that need no template: copying text and arrays into words
 * for the host, reading an array back, and building the type word of a class.
 */
#include "binding/types/ValueTraits.h"

namespace qelcos {

kcos::COSValue ValueTraits<const char*>::toValue(std::string_view text) {
    // The braces zero the buffer, and this supplies the terminator, which string_view::copy does
    // not write: "abc" takes four chars. Being an array, it must be freed with delete[].
    char* copy = new char[text.size() + 1]{};
    text.copy(copy, text.size());
    return kcos::COSValue::fromPointer(copy);
}

kcos::COSValue ValueTraits<kxArray>::toValue(kxArray array) { return HeapTraits<kxArray>::toValue(std::move(array)); }

const kxArray& ValueTraits<kxArray>::fromValue(kcos::COSValue value) {
    // Static because a reference to it is returned for a null word.
    static const kxArray empty;
    const kxArray* array = value.asPointer<kxArray>();
    return array ? *array : empty;
}

std::string getTypeWord(const HostClass& hostClass, ObjectForm form) {
    std::string word(hostClass.name);
    switch (form) {
    case ObjectForm::Scalar: word += " scalar"; break;
    case ObjectForm::Vector: word += " vector"; break;
    case ObjectForm::ScalarOrEmpty: word += " scalar or empty"; break;
    case ObjectForm::VectorOrEmpty: word += " vector or empty numeric"; break;
    }
    return word;
}

}  // namespace qelcos
