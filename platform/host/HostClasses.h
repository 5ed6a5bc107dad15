#pragma once

#include "host/COSClass.h"
#include "host/COSMethodInfo.h"

namespace tessal::host {

using Inputs = std::span<const kxArray>;

/// A method whose inputs and output are all host arrays.
class ArrayMethod final : public kcos::COSMethodInfo {
public:
    /// A body whose signature has no output gives `[]`. A constructor's body gets the new object first.
    using Body = kxArray (*)(Inputs inputs);

    ArrayMethod(const char* name, kcos::COSMethodSignature signature, Body body,
                kcos::COSAccess access = kcos::COSAccess::Public)
        : name_(name), signature_(std::move(signature)), body_(body), access_(access) {}

    const char* getName() const override { return name_; }
    const kcos::COSMethodSignature& getSignature() const override { return signature_; }
    kcos::COSAccess getAccess() const override { return access_; }
    void invoke(kcos::COSClient client, int& nlhs, std::span<kcos::COSValue> outputs,
                std::span<const kcos::COSValue> inputs) const override;

private:
    const char* name_;
    kcos::COSMethodSignature signature_;
    Body body_;
    kcos::COSAccess access_;
};

void addMethod(kcos::COSClassBuilder& builder, const char* name, kcos::COSMethodSignature signature,
               ArrayMethod::Body body, kcos::COSAccess access = kcos::COSAccess::Public);

/// The properties that a display and `get` list: those that are visible and that scripts may read.
std::vector<std::string> listShownProperties(const kcos::COSClass& cls);

void defineCustomDisplay(kcos::COSClassBuilder& builder);
std::unique_ptr<kcos::COSClassInfo> makeMapClass();

/// Called once, by the class registry.
void registerHostClasses();

}  // namespace tessal::host
