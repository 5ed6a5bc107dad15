#include <algorithm>
#include <memory_resource>
#include <optional>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "adt/ByteReader.h"
#include "adt/SerialFormat.h"
#include "host/Functions.h"
#include "host/HostTypes.h"
#include "toolbox/PropertyWalk.h"
#include "toolbox/Serialization.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/Transaction.h"
#include "toolbox/ZBCOSAPI.h"
#include "toolbox/qelError.h"

namespace qelcos::serial {
namespace {

using kcos::COSInterface;
using kcos::COSInterfacePtr;

constexpr std::uint64_t kLargestDimension = std::numeric_limits<std::int32_t>::max();

/// `below` holds objects known to lie below the ancestor, and gains those on the way up, so that a long list of
/// the objects of a deep tree costs what the tree does.
bool isDescendant(const ZBCOSAPI* object, const ZBCOSAPI* ancestor, std::unordered_set<const ZBCOSAPI*>& below) {
    // Most objects of a list are the ancestor's own children: their way up needs no room, and remembering them
    // would spare their descendants only the one step to the ancestor.
    if (object && object->getHolders().size() == 1 && object->getHolders().front() == ancestor) return true;
    std::vector<const ZBCOSAPI*> path;
    while (object && object->getHolders().size() == 1) {
        path.push_back(object);
        object = object->getHolders().front();
        if (object == ancestor || below.contains(object)) {
            below.insert(path.begin(), path.end());
            return true;
        }
    }
    return false;
}

/// Storage grows only with what has been read, never by a length that the bytes merely claim.
class Loader {
public:
    explicit Loader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    kxArray run() {
        require(std::ranges::equal(in_.readBytes(kMark.size()), kMark), "they do not begin like one");
        require(in_.readNumber() == kVersion, "they come from another version");
        try {
            // What the objects' edits did is taken back before they are destroyed.
            const TransactionFramework::Savepoint savepoint;
            kxArray value = readValue();
            readUserData();
            require(in_.atEnd(), "they go on after the value");
            // Only now, because these may put an object where the user can see it.
            for (COSInterface* object : completed_) {
                if (!object->isDeleted()) object->getClass().getInfo().customLoad(object);
            }
            return value;
        } catch (...) {
            walk::destroyAll(objects_);
            throw;
        }
    }

private:
    /// How a property's type holds a text: as the string that the reader reads, or as plain characters that end
    /// with a zero. The reader lends a type of either kind its own, which serves every text of the load.
    enum class Lending : std::uint8_t { None, Text, PlainCharacters };

    /// A value, or an object, whose parts are being read.
    struct Level {
        kxClassID id = kxClassID::Double;
        std::size_t rows = 0;
        std::size_t columns = 0;
        std::vector<std::string> fields{};
        std::vector<std::u16string> variableNames{};
        const kcos::COSClass* cls = nullptr;
        std::vector<kxArray> parts{};
        std::vector<COSInterfacePtr> objects{};

        /// An object that is being filled, property by property.
        COSInterfacePtr object{};
        const walk::Plan* plan = nullptr;
        const std::vector<Lending>* lending = nullptr;
        std::size_t nextProperty = 0;

        /// The levels of objects in it so far.
        std::size_t height = 0;
    };

    /// What is known of an object that has been filled.
    struct Filled {
        /// The levels of objects in it, itself included.
        std::size_t height;

        /// The list that named it last.
        std::size_t list = 0;
    };

    static const walk::Plan& getPlan(const kcos::COSClass& cls) { return walk::getPlan(cls, walk::Purpose::Save); }

    static bool hasParts(kxClassID id) {
        return id == kxClassID::Cell || id == kxClassID::Struct || id == kxClassID::Object || id == kxClassID::Table;
    }

    /// Reads in the order of the layout. It keeps a list of the values and objects whose parts are being read
    /// instead of recursing, since objects can nest deeper than the stack reaches.
    kxArray readValue() {
        std::optional<kxArray> value = openValue();
        while (!value) value = advance();
        return std::move(*value);
    }

    /// What comes before the content of a value.
    struct Header {
        kxClassID id;
        std::size_t rows;
        std::size_t columns;
    };

    Header readHeader() {
        walk::checkDepth(levels_.size());
        const auto id = static_cast<kxClassID>(in_.readNumber(static_cast<std::uint64_t>(kxClassID::FunctionHandle)));
        const std::size_t rows = in_.readNumber(kLargestDimension);
        const std::size_t columns = in_.readNumber(kLargestDimension);
        return {id, rows, columns};
    }

    /// Reads a value that has no parts; for one that has, opens a level and gives nothing.
    std::optional<kxArray> openValue() { return openValue(readHeader()); }

    std::optional<kxArray> openValue(const Header& header) {
        const auto [id, rows, columns] = header;
        if (!hasParts(id)) return sized(readContent(id, rows, columns), rows, columns);
        Level level{.id = id, .rows = rows, .columns = columns};
        switch (id) {
        case kxClassID::Struct:
            level.fields = in_.readNames<std::string>();
            require(std::set<std::string_view>(level.fields.begin(), level.fields.end()).size() == level.fields.size(),
                    "a field is repeated");
            break;
        case kxClassID::Object: level.cls = &readClass(); break;
        case kxClassID::Table: level.variableNames = in_.readNames<std::u16string>(); break;
        default: break;
        }
        levels_.push_back(std::move(level));
        return std::nullopt;
    }

    /// Reads or opens the next part of the innermost level; when it has them all, closes it and gives its value
    /// to the level below. Gives the outermost value once that is complete.
    std::optional<kxArray> advance() {
        Level& level = levels_.back();
        if (level.object) return advanceObject();
        const std::size_t elements = level.rows * level.columns;
        if (level.id == kxClassID::Struct && level.fields.empty()) {
            // An element without fields still has its count.
            for (std::size_t element = 0; element < elements; ++element) {
                require(in_.readNumber() == 0, "a struct has the wrong number of fields");
            }
        } else if (level.id == kxClassID::Struct) {
            // Divided, since the number of parts that the bytes claim can be too large to count.
            if (level.parts.size() / level.fields.size() < elements) return advancePart(level);
        } else if (level.parts.size() + level.objects.size() < elements) {
            return advancePart(level);
        }
        kxArray value = closeValue(level);
        levels_.pop_back();
        return deliver(std::move(value));
    }

    std::optional<kxArray> advancePart(Level& level) {
        if (level.id == kxClassID::Object) {
            std::optional<COSInterfacePtr> object = openObject();
            if (object) levels_.back().objects.push_back(std::move(*object));
            return std::nullopt;
        }
        if (level.id == kxClassID::Struct && level.parts.size() % level.fields.size() == 0) {
            require(in_.readNumber() == level.fields.size(), "a struct has the wrong number of fields");
        }
        std::optional<kxArray> part = openValue();
        if (!part) return std::nullopt;
        return deliver(std::move(*part));
    }

    /// Hands a complete value to the innermost level; gives it back when there is none.
    std::optional<kxArray> deliver(kxArray value) {
        if (levels_.empty()) return value;
        Level& level = levels_.back();
        if (level.object) {
            fillNext(level, value);
        } else {
            level.parts.push_back(std::move(value));
        }
        return std::nullopt;
    }

    kxArray closeValue(Level& level) {
        switch (level.id) {
        case kxClassID::Cell:
            return sized(kxCreateCellMatrix(level.rows, level.columns, std::move(level.parts)), level);
        case kxClassID::Struct: return sized(makeStruct(level), level);
        case kxClassID::Table: {
            kxArray cells = kxCreateCellMatrix(level.rows, level.columns, std::move(level.parts));
            return sized(kxCreateTable(std::move(cells), std::move(level.variableNames)), level);
        }
        default: return sized(makeObjectArray(level), level);
        }
    }

    kxArray sized(kxArray value, const Level& level) { return sized(std::move(value), level.rows, level.columns); }

    kxArray sized(kxArray value, std::size_t rows, std::size_t columns) {
        require(value.rows() == rows && value.columns() == columns, "a size is wrong");
        return value;
    }

    kxArray readContent(kxClassID id, std::size_t rows, std::size_t columns) {
        switch (id) {
        case kxClassID::Double: return readDoubles(rows, columns);
        case kxClassID::Logical:
        case kxClassID::Uint8: return readBytes(id, rows, columns);
        case kxClassID::Char: return kxCreateString(in_.readText<std::u16string>());
        case kxClassID::Sparse: return readSparse(rows, columns);
        default: break;
        }
        return inCallFcn("str2func", 1, {kxCreateString(in_.readText<std::u16string>())}).front();
    }

    kxArray readDoubles(std::size_t rows, std::size_t columns) {
        if (rows == 0 && columns == 0) return {};
        std::vector<double> values;
        while (values.size() < rows * columns) values.push_back(in_.readDouble());
        return kxCreateDoubleMatrix(rows, columns, std::move(values));
    }

    kxArray readBytes(kxClassID id, std::size_t rows, std::size_t columns) {
        const auto bytes = in_.readBytes(rows * columns);
        const bool isLogical = id == kxClassID::Logical;
        require(!isLogical || std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte <= 1; }),
                "a logical value is neither true nor false");
        kxArray array = isLogical ? kxCreateLogicalMatrix(rows, columns) : kxCreateUint8Matrix(rows, columns);
        std::ranges::copy(bytes, array.writableBytes().begin());
        return array;
    }

    kxArray makeStruct(Level& level) {
        kxArray array = kxCreateStructMatrix(level.rows, level.columns, level.fields);
        for (std::size_t i = 0; i < level.parts.size(); ++i) {
            kxSetFieldByNumber(array, i / level.fields.size(), i % level.fields.size(), std::move(level.parts[i]));
        }
        return array;
    }

    kxArray readSparse(std::size_t rows, std::size_t columns) {
        kxSparseData data{{0}, {}, {}};
        while (data.columnStarts.size() <= columns) {
            std::size_t lowestRow = 0;
            for (std::size_t count = in_.readCount(); count > 0; --count) {
                const std::size_t row = in_.readNumber();
                require(row >= lowestRow && row < rows, "a sparse matrix has a wrong row");
                lowestRow = row + 1;
                data.rowIndices.push_back(row);
                data.values.push_back(in_.readDouble());
            }
            data.columnStarts.push_back(data.values.size());
        }
        kxArray array = kxCreateSparse(rows, columns, 0);
        array.writableSparse() = std::move(data);
        return array;
    }

    const kcos::COSClass& readClass() {
        const std::size_t index = in_.readNumber(classes_.size());
        if (index < classes_.size()) return *classes_[index];
        const kcos::COSClass* cls = kcos::COSClass::findClass(in_.readText<std::string>());
        require(cls != nullptr, "they name an unknown class");
        require(std::ranges::equal(in_.readNames<std::string>(), getPlan(*cls).properties, {}, {},
                                   &kcos::COSPropInfo::getName),
                "a class has other properties than they say");
        return *classes_.emplace_back(cls);
    }

    kxArray makeObjectArray(Level& level) {
        kxArray array = omCreateKCOSMatrix(level.rows, level.columns, *level.cls);
        for (std::size_t i = 0; i < level.objects.size(); ++i) {
            if (!level.objects[i]) continue;
            require(level.objects[i]->getClass().isA(*level.cls), "an object is not of its array's class");
            omSetArrayElement(array, i, std::move(level.objects[i]));
        }
        return array;
    }

    /// Gives an object read before, or null for a deleted one; for a new object, opens a level and gives nothing.
    std::optional<COSInterfacePtr> openObject() {
        const std::uint64_t tag = in_.readNumber(kFirstObjectIndex + objects_.size() - 1);
        if (tag == kDeletedObject) return nullptr;
        if (tag != kNewObject) return objects_[tag - kFirstObjectIndex];

        const kcos::COSClass& cls = readClass();
        // A singleton has its own words for refusing.
        if (cls.getInfo().isSingleton()) cls.getInfo().customLoad(nullptr);
        const walk::Plan& plan = getPlan(cls);
        require(plan.isRebuildable, "they hold an object of a class that cannot be loaded");

        walk::checkDepth(levels_.size());
        levels_.push_back(
            {.object = objects_.emplace_back(cls.createInstance()), .plan = &plan, .lending = &getLending(plan)});
        return std::nullopt;
    }

    /// Reads the object's next property, or, once it has them all, hands it to the array below.
    std::optional<kxArray> advanceObject() {
        Level& level = levels_.back();
        if (level.nextProperty < level.plan->properties.size()) {
            const Header header = readHeader();
            if (header.id == kxClassID::Char) {
                fillText(level, header);
            } else if (isScalar(header)) {
                fillScalar(level, header.id);
            } else if (std::optional<kxArray> value = openValue(header)) {
                fillNext(levels_.back(), *value);
            }
            return std::nullopt;
        }
        require(level.height < walk::kMaxDepth, "the objects are nested too deeply");
        filled_.emplace(level.object.get(), Filled{level.height + 1});
        completed_.push_back(level.object.get());
        COSInterfacePtr object = std::move(level.object);
        levels_.pop_back();
        levels_.back().objects.push_back(std::move(object));
        return std::nullopt;
    }

    /// Gives the object's next property a text, without the string between where the property's type holds texts.
    void fillText(Level& level, const Header& header) {
        in_.readText(text_);
        require(header.rows == stringRows(text_) && header.columns == text_.size(), "a size is wrong");
        const kcos::COSPropInfo& property = *level.plan->properties[level.nextProperty];
        const Lending lending = (*level.lending)[level.nextProperty];
        if (lending == Lending::Text) {
            ++level.nextProperty;
            return walk::fillLent(*level.object, property, kcos::COSValue::fromPointer(&text_));
        }
        if (lending == Lending::PlainCharacters && narrowPlain()) {
            ++level.nextProperty;
            return walk::fillLent(*level.object, property, kcos::COSValue::fromPointer(characters_.c_str()));
        }
        kcos::COSValue value;
        if (!property.getConversion().readText(text_, value)) return fillNext(level, kxCreateString(std::move(text_)));
        ++level.nextProperty;
        walk::fill(*level.object, PropertyValue(property, value, PropertyValue::TakeOver{}));
    }

    /// Puts the text in `characters_`; false, for the type's own way, where it has a character that is not plain
    /// or a zero, which would end it early.
    bool narrowPlain() {
        characters_.resize(text_.size());
        for (std::size_t i = 0; i < text_.size(); ++i) {
            if (text_[i] == u'\0' || text_[i] >= kMoreGroups) return false;
            characters_[i] = static_cast<char>(text_[i]);
        }
        return true;
    }

    const std::vector<Lending>& getLending(const walk::Plan& plan) {
        const auto [entry, isNew] = lending_.try_emplace(&plan);
        if (!isNew) return entry->second;
        static const kxArray sample = kxCreateString(u"text");
        for (const kcos::COSPropInfo* property : plan.properties) {
            if (tessal::host::borrowValue(property->getConversion(), sample) == &sample.text()) {
                entry->second.push_back(Lending::Text);
            } else if (std::string_view(property->getDataType().getName()) == "asciiString") {
                entry->second.push_back(Lending::PlainCharacters);
            } else {
                entry->second.push_back(Lending::None);
            }
        }
        return entry->second;
    }

    static bool isScalar(const Header& header) {
        const bool hasScratch =
            header.id == kxClassID::Double || header.id == kxClassID::Logical || header.id == kxClassID::Uint8;
        return hasScratch && header.rows == 1 && header.columns == 1;
    }

    /// Gives the object's next property a single number through an array kept for the purpose, so that most
    /// properties cost no new array. A property that keeps the array shares it, and the next write copies it.
    void fillScalar(Level& level, kxClassID id) {
        if (id == kxClassID::Double) {
            scalarDouble_.writableDoubles().front() = in_.readDouble();
            return fillNext(level, scalarDouble_);
        }
        const std::uint8_t byte = in_.readBytes(1).front();
        const bool isLogical = id == kxClassID::Logical;
        require(!isLogical || byte <= 1, "a logical value is neither true nor false");
        kxArray& scratch = isLogical ? scalarLogical_ : scalarUint8_;
        scratch.writableBytes().front() = byte;
        fillNext(level, scratch);
    }

    void fillNext(Level& level, const kxArray& value) {
        const kcos::COSPropInfo& property = *level.plan->properties[level.nextProperty++];
        const PropertyValue converted(property, value);
        if (omIsKCOS(value) && (property.isChildList() || property.canContainInterfaces())) {
            level.height = std::max(level.height, adopt(*level.object, converted, value.objects()));
        } else {
            walk::fill(*level.object, converted);
        }
    }

    /// Writes a list of children or of descendants, and gives the greatest height among them. Setters trust
    /// what they are given, so this is where forged bytes are kept from making anything but a tree.
    std::size_t adopt(const COSInterface& parent, const PropertyValue& value, std::span<const COSInterfacePtr> list) {
        constexpr std::string_view kNoTree = "the objects do not form a tree";
        const ZBCOSAPI* ancestor = getBoundObject(parent);
        std::unordered_set<const ZBCOSAPI*> below;
        std::size_t height = 0;
        ++lastList_;
        for (const COSInterfacePtr& handle : list) {
            const auto found = filled_.find(handle.get());
            require(found != filled_.end() && !handle->isDeleted(), kNoTree);
            require(std::exchange(found->second.list, lastList_) != lastList_, kNoTree);
            const ZBCOSAPI* object = getBoundObject(*handle);
            require(object->getHolders().empty() || isDescendant(object, ancestor, below), kNoTree);
            height = std::max(height, found->second.height);
        }
        walk::fill(parent, value);
        for (const COSInterfacePtr& handle : list) {
            require(isDescendant(getBoundObject(*handle), ancestor, below), kNoTree);
        }
        return height;
    }

    void readUserData() {
        // UserData can bring in further objects.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const COSInterface& object = *objects_[i];
            const kcos::COSPropInfo* userData = getPlan(object.getClass()).userData;
            if (!userData) continue;
            const PropertyValue value(*userData, readValue());
            require(!object.isDeleted(), "one object displaces another");
            walk::fill(object, value);
        }
    }

    ByteReader in_;
    std::vector<const kcos::COSClass*> classes_;
    std::vector<COSInterfacePtr> objects_;
    std::vector<COSInterface*> completed_;
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<const COSInterface*, Filled> filled_{&arena_};
    std::size_t lastList_ = 0;
    std::vector<Level> levels_;
    std::unordered_map<const walk::Plan*, std::vector<Lending>> lending_;
    std::u16string text_;
    std::string characters_;
    kxArray scalarDouble_ = kxCreateDoubleMatrix(1, 1);
    kxArray scalarLogical_ = kxCreateLogicalMatrix(1, 1);
    kxArray scalarUint8_ = kxCreateUint8Matrix(1, 1);
};

}  // namespace
}  // namespace qelcos::serial

kxArray kxDeserialize(const kxArray& bytes) {
    if (bytes.getClassID() != kxClassID::Uint8) {
        qelError("Velorin:InvalidSerializedData", Velorin::toolbox::NotBytes(kxGetClassName(bytes)));
    }
    return qelcos::serial::Loader(bytes.bytes()).run();
}
