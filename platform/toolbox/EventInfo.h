#pragma once

#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "toolbox/ObjectRef.h"

namespace qelcos::TransactionFramework {

/// A record of one change, delivered once with the batch of its transaction.
class EventInfo {
public:
    virtual ~EventInfo() = default;

    /// A large batch makes records by the hundred thousand and frees them all together once they have been
    /// announced, so the small ones are cut from blocks, a pool for each size, which are given back once no
    /// record of that size is left.
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;

    /// The pools' blocks are aligned for pointers only: a record that needs more takes a block of its own.
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* record, std::align_val_t alignment) noexcept {
        ::operator delete(record, alignment);
    }
};

/// A record of one object, of the class that its readers know it by, with the session identifier that outlives it.
template <class Object>
class EventOf : public EventInfo {
public:
    explicit EventOf(const Object* object) : object_(object), sessionID_(object->getSessionID()) {}

    /// Null once the object has been freed.
    const Object* getObject() const { return object_.get(); }
    const ObjectRef<const Object>& getObjectRef() const { return object_; }
    double getSessionID() const { return sessionID_; }

private:
    ObjectRef<const Object> object_;
    double sessionID_;
};

using ObjectEvent = EventOf<ZBCOSAPI>;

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
    PropertyChanged(const ZBCOSAPI* object, std::string_view property, bool sendHostEvent)
        : ObjectEvent(object), property_(&keep(property)), sendHostEvent_(sendHostEvent) {}

    /// Lives as long as the process.
    const std::string& getPropertyName() const { return *property_; }

    /// Whether the host's listeners of the property are to be told.
    bool getSendKcosEvent() const { return sendHostEvent_; }

private:
    /// The one copy of the name that all records share. The names of properties are few.
    static const std::string& keep(std::string_view name);

    const std::string* property_;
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
