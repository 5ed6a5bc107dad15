#include <algorithm>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <utility>

#include "host/Functions.h"
#include "toolbox/ByteReader.h"
#include "toolbox/PropertyWalk.h"
#include "toolbox/SerialFormat.h"
#include "toolbox/Serialization.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/ZBCOSAPI.h"
#include "toolbox/qelError.h"

namespace qelcos::serial {
namespace {

using kcos::COSInterface;
using kcos::COSInterfacePtr;

constexpr std::uint64_t kLargestDimension = std::numeric_limits<std::int32_t>::max();

bool isDescendant(const ZBCOSAPI* object, const ZBCOSAPI* ancestor) {
    while (object && object->getHolders().size() == 1) {
        object = object->getHolders().front();
        if (object == ancestor) return true;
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
    /// What is known of an object that has been filled.
    struct Filled {
        /// The levels of objects in it, itself included.
        std::size_t height;

        /// The list that named it last.
        std::size_t list = 0;
    };

    static const walk::Plan& getPlan(const kcos::COSClass& cls) { return walk::getPlan(cls, walk::Purpose::Save); }

    kxArray readValue() {
        const walk::Descent descent(depth_);
        const auto id = static_cast<kxClassID>(in_.readNumber(static_cast<std::uint64_t>(kxClassID::FunctionHandle)));
        const std::size_t rows = in_.readNumber(kLargestDimension);
        const std::size_t columns = in_.readNumber(kLargestDimension);
        kxArray value = readContent(id, rows, columns);
        require(value.rows() == rows && value.columns() == columns, "a size is wrong");
        return value;
    }

    kxArray readContent(kxClassID id, std::size_t rows, std::size_t columns) {
        switch (id) {
        case kxClassID::Double: return readDoubles(rows, columns);
        case kxClassID::Logical:
        case kxClassID::Uint8: return readBytes(id, rows, columns);
        case kxClassID::Char: return kxCreateString(in_.readText<std::u16string>());
        case kxClassID::Cell: return readCells(rows, columns);
        case kxClassID::Struct: return readStruct(rows, columns);
        case kxClassID::Sparse: return readSparse(rows, columns);
        case kxClassID::Object: return readObjects(rows, columns);
        case kxClassID::Table: return readTable(rows, columns);
        case kxClassID::FunctionHandle: break;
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

    kxArray readCells(std::size_t rows, std::size_t columns) {
        std::vector<kxArray> cells;
        while (cells.size() < rows * columns) cells.push_back(readValue());
        return kxCreateCellMatrix(rows, columns, std::move(cells));
    }

    kxArray readTable(std::size_t rows, std::size_t columns) {
        auto names = in_.readNames<std::u16string>();
        return kxCreateTable(readCells(rows, columns), std::move(names));
    }

    kxArray readStruct(std::size_t rows, std::size_t columns) {
        const auto fields = in_.readNames<std::string>();
        require(std::set<std::string_view>(fields.begin(), fields.end()).size() == fields.size(),
                "a field is repeated");
        std::vector<kxArray> values;
        for (std::size_t element = 0; element < rows * columns; ++element) {
            require(in_.readNumber() == fields.size(), "a struct has the wrong number of fields");
            for (std::size_t field = 0; field < fields.size(); ++field) values.push_back(readValue());
        }
        kxArray array = kxCreateStructMatrix(rows, columns, fields);
        for (std::size_t i = 0; i < values.size(); ++i) {
            kxSetFieldByNumber(array, i / fields.size(), i % fields.size(), std::move(values[i]));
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

    kxArray readObjects(std::size_t rows, std::size_t columns) {
        const kcos::COSClass& cls = readClass();
        std::vector<COSInterfacePtr> objects;
        while (objects.size() < rows * columns) objects.push_back(readObject());
        kxArray array = omCreateKCOSMatrix(rows, columns, cls);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (!objects[i]) continue;
            require(objects[i]->getClass().isA(cls), "an object is not of its array's class");
            omSetArrayElement(array, i, std::move(objects[i]));
        }
        return array;
    }

    /// Null for a deleted object.
    COSInterfacePtr readObject() {
        const std::uint64_t tag = in_.readNumber(kFirstObjectIndex + objects_.size() - 1);
        if (tag == kDeletedObject) return nullptr;
        if (tag != kNewObject) return objects_[tag - kFirstObjectIndex];

        const kcos::COSClass& cls = readClass();
        // A singleton has its own words for refusing.
        if (cls.getInfo().isSingleton()) cls.getInfo().customLoad(nullptr);
        const walk::Plan& plan = getPlan(cls);
        require(plan.isRebuildable, "they hold an object of a class that cannot be loaded");

        COSInterfacePtr object = objects_.emplace_back(cls.createInstance());
        std::size_t height = 0;
        for (const kcos::COSPropInfo* property : plan.properties) {
            const kxArray value = readValue();
            const PropertyValue converted(*property, value);
            if (omIsKCOS(value) && (property->isChildList() || property->canContainInterfaces())) {
                height = std::max(height, adopt(*object, converted, value.objects()));
            } else {
                walk::fill(*object, converted);
            }
        }
        require(height < walk::Descent::kMaxDepth, "the objects are nested too deeply");
        filled_.emplace(object.get(), Filled{height + 1});
        completed_.push_back(object.get());
        return object;
    }

    /// Writes a list of children or of descendants, and gives the greatest height among them. Setters trust
    /// what they are given, so this is where forged bytes are kept from making anything but a tree.
    std::size_t adopt(const COSInterface& parent, const PropertyValue& value, std::span<const COSInterfacePtr> list) {
        constexpr std::string_view kNoTree = "the objects do not form a tree";
        const ZBCOSAPI* ancestor = getBoundObject(parent);
        std::size_t height = 0;
        ++lastList_;
        for (const COSInterfacePtr& handle : list) {
            const auto found = filled_.find(handle.get());
            require(found != filled_.end() && !handle->isDeleted(), kNoTree);
            require(std::exchange(found->second.list, lastList_) != lastList_, kNoTree);
            const ZBCOSAPI* object = getBoundObject(*handle);
            require(object->getHolders().empty() || isDescendant(object, ancestor), kNoTree);
            height = std::max(height, found->second.height);
        }
        walk::fill(parent, value);
        for (const COSInterfacePtr& handle : list) require(isDescendant(getBoundObject(*handle), ancestor), kNoTree);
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
    std::size_t depth_ = 0;
};

}  // namespace
}  // namespace qelcos::serial

kxArray kxDeserialize(const kxArray& bytes) {
    if (bytes.getClassID() != kxClassID::Uint8) {
        qelError("Velorin:InvalidSerializedData", Velorin::toolbox::NotBytes(kxGetClassName(bytes)));
    }
    return qelcos::serial::Loader(bytes.bytes()).run();
}
