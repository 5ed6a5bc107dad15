#pragma once

namespace tessal {

/// One session with the model library, as a host program holds it: loads `libqwzb_model.so` from beside this
/// library and calls its entry, and at the end calls its exit and ends the host's session. The library stays
/// loaded, because the host keeps its classes.
class ModelLibrary {
public:
    /// Throws when the library or one of its entry points cannot be found.
    ModelLibrary();
    ~ModelLibrary();
    /// Calls the library's exit now, once; the destructor then only ends the host's session.
    void callExit();
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

private:
    void (*terminate_)();
    bool exited_ = false;
};

}  // namespace tessal
