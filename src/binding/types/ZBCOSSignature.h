#pragma once

#include <memory>
#include <string>
#include <vector>

#include "binding/types/COSHeapDataType.h"
#include "binding/types/ValueTraits.h"

namespace qelcos {

/// The type words of native types, and the data types that the library has given to the host.
class ZBCOSSignature {
public:
    template <class T>
    static std::string getSignatureString() {
        return TraitsOf<T>::word();
    }

    template <class... T>
    static std::vector<std::string> getSignatureStrings() {
        return {getSignatureString<T>()...};
    }

    /// Registers the two "or empty" data types of a class.
    static void addTypeToMap(const HostClass& hostClass);

    /// Registers `T`, whose traits derive from `HeapTraits`, with its conversion.
    template <class T, class Conversion>
    static void addCustomType(const std::string& word = getSignatureString<T>()) {
        registerType(std::make_unique<COSHeapDataType<T>>(word), std::make_unique<Conversion>());
    }

    /// Registers the type under the name that it displays.
    static void registerType(std::unique_ptr<kcos::COSDataType> type,
                             std::unique_ptr<kcos::COSTypeConversion> conversion);

    /// Takes effect at once, and lasts until `unregisterTypes`.
    static void registerTypesHelper(const std::string& word, std::unique_ptr<kcos::COSDataType> type,
                                    std::unique_ptr<kcos::COSTypeConversion> conversion);

    /// Registers again the data types of every class that `addTypeToMap` has been given.
    static void registerTypes();
    static void unregisterTypes();
    static bool hasRegisteredTypes();
};

}  // namespace qelcos
