// A host of the model library, written as docs/hosting.md tells another program to be: it makes a model,
// reads it back and catches a user error through the host's calls, then ends.
#include <iostream>
#include <stdexcept>
#include <string>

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

}  // namespace

int main() try {
    kcrInstance::GetKCR()->setDeployed(false);
    const tessal::ModelLibrary library;
    useTheClasses();
    return 0;
} catch (const std::exception& error) {
    std::cerr << "host: " << error.what() << '\n';
    return 1;
}
