#include "host/COSDataType.h"

#include "host/COSInterface.h"
#include "host/HostMessages.h"
#include "host/HostTypes.h"
#include "host/NameMap.h"

namespace host = tessal::host;

namespace kcos {

namespace {

/// Counts the changes of what a word means. A cache begins at 0, so it begins stale.
std::uint64_t currentRevision = 1;

struct Meaning {
    const COSDataType* type;
    const COSTypeConversion* conversion;
};

class Repository {
public:
    static Repository& get() {
        static auto& repository = *new Repository;
        return repository;
    }

    const Meaning* find(std::string_view word) {
        if (const auto found = meanings_.find(word); found != meanings_.end()) return &found->second;
        auto classType = host::makeClassType(word);
        return classType ? &add(std::move(classType)) : nullptr;
    }

    const Meaning& at(std::string_view word) {
        const Meaning* meaning = find(word);
        if (!meaning) host::fail(host::UnknownType(word));
        return *meaning;
    }

    const Meaning& add(std::unique_ptr<host::HostType> type) {
        const Meaning& meaning = meanings_[type->getName()] = {type.get(), type.get()};
        types_.push_back(std::move(type));
        return meaning;
    }

    void add(std::string word, std::unique_ptr<COSDataType> type, std::unique_ptr<COSTypeConversion> conversion) {
        meanings_[std::move(word)] = {type.get(), conversion.get()};
        types_.push_back(std::move(type));
        conversions_.push_back(std::move(conversion));
    }

    void remove(std::string_view word) { meanings_.erase(std::string(word)); }

private:
    Repository() {
        for (auto& type : host::makeBuiltInTypes()) add(std::move(type));
    }

    tessal::NameMap<Meaning> meanings_;

    /// Everything ever added: values may outlive the word of their type.
    std::vector<std::unique_ptr<COSDataType>> types_;
    std::vector<std::unique_ptr<COSTypeConversion>> conversions_;
};

/// The host objects of one array, and of the cells inside it, in order; it keeps them alive.
class ArrayInterfaces final : public EnumerationUtil<COSInterface*> {
public:
    explicit ArrayInterfaces(const kxArray& array) { collect(array); }

    bool hasMoreElements() const override { return next_ < objects_.size(); }
    COSInterface* nextElement() override { return objects_[next_++].get(); }

private:
    void collect(const kxArray& array) {
        if (omIsKCOS(array)) objects_.insert(objects_.end(), array.objects().begin(), array.objects().end());
        if (kxIsCell(array)) {
            for (const kxArray& cell : array.cells()) collect(cell);
        }
    }

    std::vector<COSInterfacePtr> objects_;
    std::size_t next_ = 0;
};

}  // namespace

Enumeration<COSInterface*> COSDataType::getInterfaces(COSValue value) const {
    const kxArray* array = value.asPointer<kxArray>();
    if (!isTessalArrayType() || !array) return {};
    return Enumeration<COSInterface*>(new ArrayInterfaces(*array));
}

const COSDataType& COSTypeRepository::getType(std::string_view word) { return *Repository::get().at(word).type; }

const COSTypeConversion& COSTypeRepository::getConversion(std::string_view word) {
    return *Repository::get().at(word).conversion;
}

bool COSTypeRepository::hasType(std::string_view word) { return Repository::get().find(word) != nullptr; }

void COSTypeRepository::addType(std::string word, std::unique_ptr<COSDataType> type,
                                std::unique_ptr<COSTypeConversion> conversion) {
    Repository::get().add(std::move(word), std::move(type), std::move(conversion));
    ++currentRevision;
}

void COSTypeRepository::removeType(std::string_view word) {
    Repository::get().remove(word);
    ++currentRevision;
}

void COSTypeCache::refresh(std::string_view word) const {
    const Meaning& meaning = Repository::get().at(word);
    type_ = meaning.type;
    conversion_ = meaning.conversion;
    revision_ = currentRevision;
}

bool COSTypeCache::isCurrent() const { return revision_ == currentRevision; }

const COSDataType& COSTypeCache::getType(std::string_view word) const {
    if (revision_ != currentRevision) refresh(word);
    return *type_;
}

const COSTypeConversion& COSTypeCache::getConversion(std::string_view word) const {
    if (revision_ != currentRevision) refresh(word);
    return *conversion_;
}

}  // namespace kcos

void host::addHostType(std::unique_ptr<HostType> type) {
    kcos::Repository::get().add(std::move(type));
    ++kcos::currentRevision;
}
