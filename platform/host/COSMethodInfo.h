#pragma once

#include <span>
#include <string>
#include <vector>

#include "host/COSAccess.h"
#include "host/COSDataType.h"

namespace kcos {

/// The type words of a method. The first input of an instance method is its object array.
struct COSMethodSignature {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;

    /// Zero or more "any" values may follow the typed ones.
    bool inputsOpenEnded = false;
    /// Those values set properties, as pairs of a name and a value or as one struct or object: of the new object
    /// for a constructor, else of the object that the first output is, or is of the class of.
    bool tailSetsProperties = false;
    bool outputsOpenEnded = false;
};

/// Describes one overload of a method, a constructor or a package function, and runs it.
class COSMethodInfo {
public:
    virtual ~COSMethodInfo() = default;

    virtual const char* getName() const = 0;
    virtual const COSMethodSignature& getSignature() const = 0;
    virtual COSAccess getAccess() const { return COSAccess::Public; }
    virtual bool isStatic() const { return false; }
    virtual bool isSealed() const { return false; }
    virtual bool isVisible() const { return true; }

    /// `inputs` are converted by their type words and stay the host's. `nlhs` comes in as the number of
    /// outputs asked for and goes out as the number given. `outputs` has a zeroed slot for every output
    /// declared or asked for, and at least one; the host converts what is stored there and destroys it
    /// through its data type, also after an error. A constructor finds the new object in `outputs[0]`.
    virtual void invoke(COSClient client, int& nlhs, std::span<COSValue> outputs,
                        std::span<const COSValue> inputs) const = 0;

    /// What the word of an input or output means now. Beyond the typed ones it is "any".
    const COSDataType& getInputType(std::size_t index) const;
    const COSTypeConversion& getInputConversion(std::size_t index) const;
    const COSDataType& getOutputType(std::size_t index) const;
    const COSTypeConversion& getOutputConversion(std::size_t index) const;

    /// The class that declares this; null for a package function.
    const COSClass* getDefiningClass() const { return definingClass_; }

private:
    friend class COSClassBuilder;

    std::string_view getInputWord(std::size_t index) const;

    const COSClass* definingClass_ = nullptr;
    bool takesObject_ = false;
    mutable std::vector<COSTypeCache> inputTypes_;
    mutable std::vector<COSTypeCache> outputTypes_;
};

}  // namespace kcos
