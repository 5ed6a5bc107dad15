#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/kxArray.h"
#include "toolbox/ClassAnswer.h"
#include "toolbox/ZBCOSAPI.h"

namespace qelcos {
class ExpressionBasedComponent;
class Model;
class ModelComponent;
}  // namespace qelcos

/// Events for the web user interface. Each but `sendJSEvent` is sent only while the switch allows it.
/// The handler runs inside these calls, and may delete any object.
namespace qelcos::EventDispatcher {

bool areWebEventsAllowed();

namespace detail {

template <class... T>
std::array<bool, sizeof...(T)> castsTo(const ZBCOSAPI& object) {
    return {(dynamic_cast<const T*>(&object) != nullptr)...};
}

}  // namespace detail

/// For each of `T`, whether the object is one: casts that a large batch asks of tens of thousands of objects.
template <class... T>
std::array<bool, sizeof...(T)> isEach(const ZBCOSAPI& object) {
    return answerForClass<detail::castsTo<T...>>(object);
}

/// `dynamic_cast<const T*>(object)`, answered once for each class.
template <class T>
const T* castOnce(const ZBCOSAPI* object) {
    return object && isEach<T>(*object)[0] ? static_cast<const T*>(object) : nullptr;
}

/// The name of an event, as the code writes it. The text must be constant, so where it lies tells which name it
/// is, and the name's host value is found without reading the text.
class EventName {
public:
    // NOLINTNEXTLINE(google-explicit-constructor): a name is written as a literal.
    consteval EventName(const char* text) : text_(text) {}

    constexpr std::string_view text() const { return text_; }

private:
    std::string_view text_;
};

namespace detail {

/// The host value of an event's name, made once for each name.
const kxArray& eventName(EventName name);

/// Calls the handler with `inputs`, the first of which is the name.
void callEventHandler(std::string_view name, std::span<const kxArray> inputs);

}  // namespace detail

/// One call of "Velorin.web.eventhandler" with the name and the values. An error of the handler becomes a
/// warning.
template <class... Values>
void sendJSEvent(EventName name, Values&&... payload) {
    // The values are moved into place, not copied: an undo can send an event for every component.
    const std::array<kxArray, 1 + sizeof...(Values)> inputs{detail::eventName(name),
                                                            kxArray(std::forward<Values>(payload))...};
    detail::callEventHandler(name.text(), inputs);
}

/// Whether the object exists and has a live host object.
bool isAlive(const ZBCOSAPI* object);

/// The event `name` with the object and the mode: "undo", "redo" or empty. Nothing for a dead object.
void sendObjectEvent(EventName name, const ZBCOSAPI& object, const std::u16string& mode);

void sendObjectAddedEvent(const ModelComponent& component);
void sendObjectsAddedEvent(const Model& model, std::vector<ModelComponent*> components, const std::u16string& mode);
void sendObjectDeletedEvent(const ModelComponent& component, const std::u16string& mode);

/// "propertyChanged" for a component with a parent; "configsetPropertyChanged" for a model's set "default"
/// and its option objects; nothing for anything else.
void sendPropertyChangedEvent(const ZBCOSAPI& object, std::string_view property, const std::u16string& mode);

void sendExpressionStatusEvent(const std::vector<const ExpressionBasedComponent*>& components);
void sendRemovedFromLibraryEvent(const std::u16string& name, const char* type);

/// Sent once, and again only after the host has set the model's "SendSaveNeededEvent".
void sendSaveNeededEvent(Model& model);

/// The order in which a user interface can create them: what expressions name before the expressions, and
/// parents before children. Repeats, configuration sets and components without a parent are dropped.
std::vector<ModelComponent*> sortAddedObjects(const Model* model, std::vector<ModelComponent*> components);

}  // namespace qelcos::EventDispatcher
