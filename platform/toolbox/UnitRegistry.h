#pragma once

#include <algorithm>
#include <utility>

#include "host/Runtime.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/UnitManager.h"
#include "toolbox/qelError.h"

namespace QWUnits {

/// The known units, or the known prefixes, in order of registration. Internal to the units manager.
template <class Entry>
class Registry {
public:
    using EntryPtr = std::shared_ptr<Entry>;

    /// Filled with the built-in entries. The user's entries last until the session ends.
    static Registry& instance();

    const std::vector<EntryPtr>& getEntries() const { return entries_; }

    EntryPtr find(std::u16string_view name) const {
        const auto found = std::ranges::find(entries_, name,
                                             [](const EntryPtr& entry) -> std::u16string_view { return entry->name_; });
        return found == entries_.end() ? nullptr : *found;
    }

    /// Raises unless a user's entry may have this name.
    void errorIfReserved(const std::u16string& name) const {
        if (name.empty()) qelError("Velorin:Units:EmptyName", Velorin::toolbox::UnitNameEmpty());
        const EntryPtr existing = find(name);
        if (name == u"1" || name == u"dimensionless" || (existing && existing->standing_ == Standing::BuiltIn)) {
            qelError("Velorin:Units:BuiltIn", Velorin::toolbox::UnitIsBuiltIn(name));
        }
    }

    /// Replaces the user's entry of that name.
    void add(EntryPtr entry) {
        errorIfReserved(entry->name_);
        remove(entry->name_);
        entry->standing_ = Standing::Registered;
        entries_.push_back(std::move(entry));
        if (!std::exchange(awaitsSessionEnd_, true)) tessal::atSessionEnd([this] { removeUserEntries(); });
    }

    void remove(const std::u16string& name) {
        const EntryPtr entry = find(name);
        if (!entry) return;
        entry->errorIfBuiltIn();
        entry->standing_ = Standing::Free;
        std::erase(entries_, entry);
    }

    void rename(Entry& entry, std::u16string name) const {
        if (entry.standing_ != Standing::Free && name != entry.name_) {
            entry.errorIfBuiltIn();
            errorIfReserved(name);
            if (find(name)) qelError("Velorin:Units:NameTaken", Velorin::toolbox::UnitNameTaken(name));
        }
        entry.name_ = std::move(name);
    }

private:
    using Standing = RegistryEntry::Standing;

    void addBuiltIn(std::u16string_view name, Entry entry) {
        entry.name_ = name;
        entry.standing_ = Standing::BuiltIn;
        entries_.push_back(std::make_shared<Entry>(std::move(entry)));
    }

    void removeUserEntries() {
        for (; entries_.back()->standing_ != Standing::BuiltIn; entries_.pop_back()) {
            entries_.back()->standing_ = Standing::Free;
        }
        awaitsSessionEnd_ = false;
    }

    std::vector<EntryPtr> entries_;
    bool awaitsSessionEnd_ = false;
};

template <>
Registry<UnitRepresentation>& Registry<UnitRepresentation>::instance();
template <>
Registry<UnitPrefix>& Registry<UnitPrefix>::instance();

inline Registry<UnitRepresentation>& units() { return Registry<UnitRepresentation>::instance(); }
inline Registry<UnitPrefix>& prefixes() { return Registry<UnitPrefix>::instance(); }

/// Raises unless `composition` is valid without the help of the unit `name` that it is to define.
void errorIfInvalidDefinition(const std::u16string& name, const std::u16string& composition);

}  // namespace QWUnits
