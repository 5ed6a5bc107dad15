/*
 * Watches the stored properties of library entries and asks the host to rewrite its copy when one
 * changes. The listeners are filed under the entry's session identifier, which is how
 * stopListening finds them again. Changes that are not property edits, such as adding or removing
 * an entry, need a direct call of syncLibraryToDisk.
 */
#include "library/LibrarySynchronization.h"

#include "core/ModelComponent.h"
#include "host/COSClass.h"
#include "host/Functions.h"
#include "library/LibraryMessages.h"
#include "toolbox/Transaction.h"

namespace qelcos {
namespace {

/// What the stored copy holds of an entry. Each kind has some of these.
constexpr std::string_view kStoredProperties[] = {"Expression",
                                                  "ParameterVariables",
                                                  "SpeciesVariables",
                                                  "Composition",
                                                  "Multiplier",
                                                  "Exponent",
                                                  "Name",
                                                  "Notes",
                                                  "Tag",
                                                  "UserData"};

}  // namespace

void LibrarySynchronization::startListening(const ModelComponent& entry) {
    if (!enabled_) return;
    // The host object keeps the listeners, and the entry keeps it while the listeners last.
    const kcos::COSInterfacePtr handle = entry.releaseCOSInterfacePtr();
    kcos::COSInterface& object = *handle;
    // Captures the kind, not the entry, so a report never touches the entry. It does use this
    // object, which must outlive the listeners.
    const auto report = [this, type = entry.getEnumType()](auto& /*source*/, auto& /*property*/) {
        syncLibraryToDisk(type);
    };
    for (const std::string_view name : kStoredProperties) {
        if (const kcos::COSPropInfo* property = object.getClass().findProperty(name)) {
            // The list is created with the first listener. A second startListening for the same
            // entry would add to it, and each change would then be reported twice.
            listeners_[entry.getSessionID()].push_back(object.addPostSetListener(*property, report));
        }
    }
}

void LibrarySynchronization::stopListening(const ModelComponent& entry) {
    // Taking the whole list out makes a second call do nothing, as does an entry that was added
    // before enabling.
    const auto attached = listeners_.extract(entry.getSessionID());
    if (!attached) return;
    for (const auto listener : attached.mapped()) entry.getCOSInterface()->removePostSetListener(listener);
}

void LibrarySynchronization::syncLibraryToDisk(bcomptype type) const {
    if (!enabled_) return;
    const bool isLaw = type == bcomptype::AbstractKineticLaw;
    try {
        const TransactionFramework::Savepoint savepoint;
        // Units and prefixes share the "unit" library: any kind but a kinetic law updates that
        // one.
        inCallFcn("qelgate", 0,
                  {kxCreateString("privateupdatelibrary"), kxCreateString(isLaw ? "kineticlaw" : "unit")});
    } catch (const IUserException&) {
        // The change in memory stands, so a user error here is only reported. Other exceptions
        // pass through to the caller.
        kxWarningMsgId("Velorin:ZB_ROOT_LIBRARY_MAY_BE_OUT_OF_SYNC",
                       bmodel::ZB_ROOT_LIBRARY_MAY_BE_OUT_OF_SYNC(isLaw ? "kinetic law" : "unit"));
    }
}

}  // namespace qelcos
