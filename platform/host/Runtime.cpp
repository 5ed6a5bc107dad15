/*
 * Holds the host's process-wide state: feature switches, actions for the end of a session, the
 * single `kcrInstance` and the stream that serves as the console. The two registries are made on
 * first use, so calls from static initialisers find them ready. `endSession` ties the parts
 * together, and its order matters: the actions run while the surviving objects still exist, and
 * run once more after those are destroyed.
 */
#include "host/Runtime.h"

#include <iostream>
#include <optional>
#include <utility>
#include <vector>

#include "host/COSInterface.h"
#include "host/Functions.h"
#include "host/NameMap.h"

namespace {

struct Feature {
    // Kept apart so that an override wins whether it comes before or after the registration.
    std::optional<bool> byDefault;
    std::optional<bool> overridden;
};

// The host's registries are never destroyed, so that the destructor of any static object may use them.
tessal::NameMap<Feature>& features() {
    static auto& features = *new tessal::NameMap<Feature>;
    return features;
}

Feature findFeature(std::string_view name) {
    const auto found = features().find(name);
    return found == features().end() ? Feature{} : found->second;
}

std::vector<std::function<void()>>& sessionEndActions() {
    static auto& actions = *new std::vector<std::function<void()>>;
    return actions;
}

void runSessionEndActions() {
    for (auto& actions = sessionEndActions(); !actions.empty();) {
        // Moved out and popped before it runs, because the action may register others and so
        // reallocate the vector; those run too, before the loop ends.
        const std::function<void()> action = std::move(actions.back());
        actions.pop_back();
        action();
    }
}

std::ostream* console = &std::cout;

}  // namespace

void svRegisterFeature(std::string_view name, bool enabledByDefault) {
    features()[std::string(name)].byDefault = enabledByDefault;
}

void svOverrideFeature(std::string_view name, bool enabled) { features()[std::string(name)].overridden = enabled; }

bool svIsFeatureRegistered(std::string_view name) { return findFeature(name).byDefault.has_value(); }

bool svIsFeatureEnabled(std::string_view name) {
    const Feature feature = findFeature(name);
    // A default of true overridden with false gives false; an unknown name gives false.
    return feature.overridden.value_or(feature.byDefault.value_or(false));
}

kcrInstance* kcrInstance::GetKCR() {
    static kcrInstance instance;
    return &instance;
}

namespace services::io {

std::ostream& uout() { return *console; }

ConsoleRedirect::ConsoleRedirect(std::ostream& target) : console_(console, &target) {}

}  // namespace services::io

void tessal::atSessionEnd(std::function<void()> action) { sessionEndActions().push_back(std::move(action)); }

void tessal::endSession() {
    kcos::COSInterface::dropScriptListeners();
    runSessionEndActions();
    takeWebEvents();
    kcos::COSInterface::destroySurvivors();
    // Destroying an object can wake a service that had already been shut down.
    runSessionEndActions();
}
