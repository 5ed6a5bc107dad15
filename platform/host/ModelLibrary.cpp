/*
 * Loads the model library from this library's directory and runs its entry, its exit and the end
 * of the host's session in that order.
 */
#include "host/ModelLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>
#include <utility>

#include "host/Runtime.h"

namespace tessal {
namespace {

using EntryPoint = void (*)();

void* checked(void* result) {
    if (!result) throw std::runtime_error(std::string("cannot load the model library: ") + dlerror());
    return result;
}

/// The model library lies beside this one, in the build tree and wherever the two are installed.
std::filesystem::path libraryPath() {
    // The address of a function in this library gives its file: `/a/lib/x.so` leads to
    // `/a/lib/libqwzb_model.so`.
    Dl_info host{};
    if (!dladdr(reinterpret_cast<void*>(&endSession), &host))
        throw std::runtime_error("cannot find the platform library");
    return std::filesystem::path(host.dli_fname).replace_filename("libqwzb_model.so");
}

EntryPoint entryPoint(void* library, const char* name) {
    return reinterpret_cast<EntryPoint>(checked(dlsym(library, name)));
}

}  // namespace

ModelLibrary::ModelLibrary() {
    void* const library = checked(dlopen(libraryPath().c_str(), RTLD_LAZY));
    // Looked up before the entry runs, so a missing exit throws while the model is not yet
    // started.
    terminate_ = entryPoint(library, "JXTerminate_libqwzb_model");
    entryPoint(library, "JXInitialize_libqwzb_model")();
}

ModelLibrary::~ModelLibrary() {
    callExit();
    endSession();
}

void ModelLibrary::callExit() {
    // The flag is set before the call, so the destructor cannot repeat an exit already begun.
    if (!std::exchange(exited_, true)) terminate_();
}

}  // namespace tessal
