/*
 * Gives data types to the host's type repository and remembers what it gave, so that it can be
 * taken back and given again. Every registration ends in registerTypesHelper, which notes the
 * word; unregisterTypes removes the noted words. Classes are kept apart from words and outlast
 * unregisterTypes, which lets registerTypes rebuild their two types each. The state is one shared
 * object with no lock.
 */
#include "binding/types/ZBCOSSignature.h"

#include <map>
#include <set>

#include "binding/types/ObjectOrEmptyTypes.h"

namespace qelcos {
namespace {

struct Registrations {
    // The keys own no text, so a name given to addTypeToMap must live as long as this map.
    std::map<std::string_view, HostClass> classes;
    std::set<std::string> words;
};

// Never destroyed: the host may call the library's exit while the process is ending.
Registrations& registrations() {
    // Only the reference is static; the object behind it is never deleted, so no destructor runs
    // at exit.
    static auto& instance = *new Registrations;
    return instance;
}

void registerClassTypes(const HostClass& hostClass) {
    ZBCOSSignature::registerType(std::make_unique<COSScalarOrEmpty>(getTypeWord(hostClass, ObjectForm::ScalarOrEmpty)),
                                 std::make_unique<COSScalarOrEmptyConversion>(hostClass));
    ZBCOSSignature::registerType(std::make_unique<COSVectorOrEmpty>(getTypeWord(hostClass, ObjectForm::VectorOrEmpty)),
                                 std::make_unique<COSVectorOrEmptyConversion>(hostClass));
}

}  // namespace

void ZBCOSSignature::addTypeToMap(const HostClass& hostClass) {
    // For a name already present emplace keeps the first entry, yet the types are registered again
    // below.
    registrations().classes.emplace(hostClass.name, hostClass);
    registerClassTypes(hostClass);
}

void ZBCOSSignature::registerTypesHelper(const std::string& word, std::unique_ptr<kcos::COSDataType> type,
                                         std::unique_ptr<kcos::COSTypeConversion> conversion) {
    // A set, so a word registered twice is removed once.
    registrations().words.insert(word);
    kcos::COSTypeRepository::addType(word, std::move(type), std::move(conversion));
}

void ZBCOSSignature::registerType(std::unique_ptr<kcos::COSDataType> type,
                                  std::unique_ptr<kcos::COSTypeConversion> conversion) {
    // Taken as a copy before the type is moved from in the next call.
    const std::string word = type->getDisplayName();
    registerTypesHelper(word, std::move(type), std::move(conversion));
}

void ZBCOSSignature::registerTypes() {
    for (const auto& [name, hostClass] : registrations().classes) registerClassTypes(hostClass);
}

void ZBCOSSignature::unregisterTypes() {
    // The set is emptied before the first removal, so hasRegisteredTypes is already false while
    // the loop runs.
    for (const std::string& word : std::exchange(registrations().words, {})) kcos::COSTypeRepository::removeType(word);
}

bool ZBCOSSignature::hasRegisteredTypes() { return !registrations().words.empty(); }

}  // namespace qelcos
