#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/COSDataType.h"

namespace tessal::host {

/// A data type that is its own conversion, as all of the host's are.
class HostType : public kcos::COSDataType, public kcos::COSTypeConversion {
public:
    /// `expectation` completes "The value must be ...".
    HostType(std::string word, std::string expectation)
        : word_(std::move(word)), expectation_(std::move(expectation)) {}

    const char* getName() const override { return word_.c_str(); }
    kcos::COSValue fromKxArray(const kxArray& array) const override;

protected:
    /// Called only for an array that `mayAccept` has let through.
    virtual kcos::COSValue convert(const kxArray& array) const = 0;

private:
    std::string word_;
    std::string expectation_;
};

/// The types that exist from the start.
std::vector<std::unique_ptr<HostType>> makeBuiltInTypes();

/// The type of "X", "X scalar" or "X vector"; null when X is no class and lies in no package.
std::unique_ptr<HostType> makeClassType(std::string_view word);

/// Registers a type, as `COSTypeRepository::addType` does.
void addHostType(std::unique_ptr<HostType> type);

/// `COSTypeConversion::borrow`: null for a conversion that is not the host's own.
inline const void* borrowValue(const kcos::COSTypeConversion& conversion, const kxArray& array) {
    return conversion.borrow(array);
}

/// The texts of one text, a cell of texts or `[]`; a user error for anything else.
std::vector<std::u16string> toTextList(const kxArray& array);

}  // namespace tessal::host
