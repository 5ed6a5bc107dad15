// A host of the model library, written as docs/hosting.md tells another program to be: it makes a model, reads it
// back, catches a user error and hands deleted components over for loading through the host's calls, then ends.
#include <iostream>
#include <stdexcept>
#include <string>

#include "host/COSClass.h"
#include "host/COSClassInfo.h"
#include "host/Errors.h"
#include "host/Functions.h"
#include "host/ModelLibrary.h"
#include "host/ObjectSystem.h"
#include "host/Runtime.h"
#include "host/Text.h"
#include "host/kxArray.h"

namespace {

void expect(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(std::string("expected ") + what);
}

/// `m = Velorin.Model('m'); addreaction(m, 'A -> B')`, then what a script would read of it.
void useTheClasses() {
    const kxArray model = inCallFcn("Velorin.Model", 1, {kxCreateString("m")})[0];
    inCallFcn("addreaction", 0, {model, kxCreateString("A -> B")});
    const kxArray species = omGetProperty(*model.objects()[0], "Species");
    expect(species.size() == 2, "two species");
    const kxArray reaction = omGetProperty(*model.objects()[0], "Reactions");
    std::cout << fl::i18n::to_string(omGetProperty(*reaction.objects()[0], "Reaction").text()) << '\n';
    try {
        inCallFcn("addreaction", 0, {model, kxCreateString("A ->")});
    } catch (const foundation::core::except::IUserException& error) {
        std::cout << error.GetID() << '\n';
        return;
    }
    expect(false, "an error for a reaction without products");
}

/// The identifier of the user error that `call` raises.
template <class Call>
std::string errorOf(Call call) {
    try {
        call();
    } catch (const foundation::core::except::IUserException& error) {
        return error.GetID();
    }
    return "";
}

/// Until the library is loaded, the host knows none of its classes.
void callBeforeLoading() {
    expect(errorOf([] { inCallFcn("Velorin.Model", 1, {kxCreateString("m")}); }) == "Tessal:UndefinedFunction",
           "an unknown function before the library is loaded");
}

/// A host may hand over for loading a host object whose component has since been deleted: with no native object
/// behind it, there is nothing to check.
void loadIntoDeletedObjects() {
    const kxArray model = inCallFcn("Velorin.Model", 1, {kxCreateString("m")})[0];
    const kxArray reaction = inCallFcn("addreaction", 1, {model, kxCreateString("A -> B")})[0];
    const kxArray law = inCallFcn("addkineticlaw", 1, {reaction, kxCreateString("MassAction")})[0];
    const kxArray compartment = inCallFcn("addcompartment", 1, {model, kxCreateString("c")})[0];
    for (const kxArray& deleted : {law, compartment, model}) {
        inCallFcn("delete", 0, {deleted});
        kcos::COSInterface& object = *deleted.objects()[0];
        expect(!object.getNative(), "no native object behind a deleted component");
        expect(errorOf([&] { object.getClass().getInfo().customLoad(&object); }).empty(), "nothing to check");
    }
}

}  // namespace

int main() try {
    kcrInstance::GetKCR()->setDeployed(false);
    callBeforeLoading();
    const tessal::ModelLibrary library;
    useTheClasses();
    loadIntoDeletedObjects();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "host: " << error.what() << '\n';
    return 1;
}
