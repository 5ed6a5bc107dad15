#pragma once

#include <string>

#include "toolbox/ObjectRef.h"

namespace qelcos::TransactionFramework {

/// A record of one change, delivered once with the batch of its transaction.
class EventInfo {
public:
    virtual ~EventInfo() = default;
};

class ObjectEvent : public EventInfo {
public:
    explicit ObjectEvent(const ZBCOSAPI* object) : object_(object), sessionID_(object->getSessionID()) {}

    /// Null once the object has been freed.
    const ZBCOSAPI* getObject() const { return object_.get(); }
    double getSessionID() const { return sessionID_; }

private:
    ObjectRef<const ZBCOSAPI> object_;
    double sessionID_;
};

class ObjectAdded : public ObjectEvent {
public:
    using ObjectEvent::ObjectEvent;
};

class ObjectDeleted : public ObjectEvent {
public:
    using ObjectEvent::ObjectEvent;
};

class PropertyChanged : public ObjectEvent {
public:
    PropertyChanged(const ZBCOSAPI* object, std::string property, bool sendHostEvent)
        : ObjectEvent(object), property_(std::move(property)), sendHostEvent_(sendHostEvent) {}

    const std::string& getPropertyName() const { return property_; }

    /// Whether the host's listeners of the property are to be told.
    bool getSendKcosEvent() const { return sendHostEvent_; }

private:
    std::string property_;
    bool sendHostEvent_;
};

/// Says which kind of object an undone or redone step was about.
class FocusEvent : public EventInfo {
public:
    explicit FocusEvent(std::string focus) : focus_(std::move(focus)) {}

    const std::string& getFocus() const { return focus_; }

private:
    std::string focus_;
};

}  // namespace qelcos::TransactionFramework
