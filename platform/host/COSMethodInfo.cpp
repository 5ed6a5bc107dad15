#include "host/COSMethodInfo.h"

#include <algorithm>

namespace kcos {

namespace {

std::string_view wordAt(const std::vector<std::string>& words, std::size_t index) {
    return index < words.size() && !words[index].empty() ? std::string_view(words[index]) : "any";
}

/// The values of an open tail share the entry after the typed ones.
const COSTypeCache& cacheAt(std::vector<COSTypeCache>& caches, std::size_t typedCount, std::size_t index) {
    caches.resize(typedCount + 1);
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

const COSDataType& COSMethodInfo::getInputType(std::size_t index) const {
    return cacheAt(inputTypes_, getSignature().inputs.size(), index).getType(getInputWord(index));
}

const COSTypeConversion& COSMethodInfo::getInputConversion(std::size_t index) const {
    return cacheAt(inputTypes_, getSignature().inputs.size(), index).getConversion(getInputWord(index));
}

const COSDataType& COSMethodInfo::getOutputType(std::size_t index) const {
    const std::vector<std::string>& words = getSignature().outputs;
    return cacheAt(outputTypes_, words.size(), index).getType(wordAt(words, index));
}

const COSTypeConversion& COSMethodInfo::getOutputConversion(std::size_t index) const {
    const std::vector<std::string>& words = getSignature().outputs;
    return cacheAt(outputTypes_, words.size(), index).getConversion(wordAt(words, index));
}

}  // namespace kcos
