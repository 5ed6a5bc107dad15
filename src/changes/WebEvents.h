#pragma once

#include <span>
#include <string>
#include <string_view>

#include "host/kxArray.h"

namespace qelcos {
class Model;
class ModelComponent;
class ZBCOSAPI;
}  // namespace qelcos

/// Events for the web user interface. Each but `sendJSEvent` is sent only while the switch allows it.
namespace qelcos::EventDispatcher {

/// One call of "Velorin.web.eventhandler". An error of the handler becomes a warning.
void sendJSEvent(std::string_view name, std::span<const kxArray> payload);

/// Whether the object exists and has a live host object.
bool isAlive(const ZBCOSAPI* object);

void sendObjectAddedEvent(const ModelComponent& component);
void sendObjectDeletedEvent(const ModelComponent& component, const std::u16string& mode);
void sendRemovedFromLibraryEvent(const std::u16string& name, const char* type);
void sendSaveNeededEvent(Model& model);

}  // namespace qelcos::EventDispatcher
