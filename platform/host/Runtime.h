#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "adt/ScopedValue.h"

/// Gives a switch its default, unless it has been overridden.
void svRegisterFeature(std::string_view name, bool enabledByDefault);
void svOverrideFeature(std::string_view name, bool enabled);
bool svIsFeatureRegistered(std::string_view name);
bool svIsFeatureEnabled(std::string_view name);

class kcrInstance {
public:
    static kcrInstance* GetKCR();

    bool is_deployed_kcr() const { return deployed_; }
    void setDeployed(bool deployed) { deployed_ = deployed; }

private:
    bool deployed_ = false;
};

namespace services::io {

/// The console, in UTF-8.
std::ostream& uout();

/// Sends the console to `target` while it lives.
class ConsoleRedirect {
public:
    explicit ConsoleRedirect(std::ostream& target);

private:
    qelcos::ScopedValue<std::ostream*> console_;
};

}  // namespace services::io

namespace tessal {

/// Has `action` run when the session ends; the last one registered runs first.
void atSessionEnd(std::function<void()> action);

/// Runs those actions, then destroys the objects that only cycles still keep alive. A new session may follow.
void endSession();

}  // namespace tessal
