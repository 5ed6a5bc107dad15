#include "host/COSMethodInfo.h"

#include <algorithm>

namespace kcos {

namespace {

std::string_view wordAt(const std::vector<std::string>& words, std::size_t index) {
    return index < words.size() && !words[index].empty() ? std::string_view(words[index]) : "any";
}

/// The values of an open tail share the entry after the typed ones.
const COSTypeCache& cacheAt(std::vector<COSTypeCache>& caches, std::size_t typedCount, std::size_t index) {
    if (caches.size() != typedCount + 1) caches.resize(typedCount + 1);
    return caches[std::min(index, typedCount)];
}

}  // namespace

std::string_view COSMethodInfo::getInputWord(std::size_t index) const {
    // The object input takes an array of any size: the method itself says what is wrong with it.
    constexpr std::string_view kScalar = " scalar";
    std::string_view word = wordAt(getSignature().inputs, index);
    if (index == 0 && takesObject_ && word.ends_with(kScalar)) word.remove_suffix(kScalar.size());
    return word;
}

// A method is called far more often than the meaning of a word changes, so the word is read only when the
// cache is stale.

const COSDataType& COSMethodInfo::getInputType(std::size_t index) const {
    return cacheAt(inputTypes_, getSignature().inputs.size(), index).getTypeOnDemand([&] {
        return getInputWord(index);
    });
}

const COSTypeConversion& COSMethodInfo::getInputConversion(std::size_t index) const {
    return cacheAt(inputTypes_, getSignature().inputs.size(), index).getConversionOnDemand([&] {
        return getInputWord(index);
    });
}

const COSDataType& COSMethodInfo::getOutputType(std::size_t index) const {
    const std::vector<std::string>& words = getSignature().outputs;
    return cacheAt(outputTypes_, words.size(), index).getTypeOnDemand([&] { return wordAt(words, index); });
}

const COSTypeConversion& COSMethodInfo::getOutputConversion(std::size_t index) const {
    const std::vector<std::string>& words = getSignature().outputs;
    return cacheAt(outputTypes_, words.size(), index).getConversionOnDemand([&] { return wordAt(words, index); });
}

}  // namespace kcos
