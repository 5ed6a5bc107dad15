#include <algorithm>
#include <bit>
#include <memory_resource>
#include <unordered_map>

#include "toolbox/PropertyWalk.h"
#include "toolbox/SerialFormat.h"
#include "toolbox/Serialization.h"
#include "toolbox/ToolboxMessages.h"
#include "toolbox/qelError.h"

namespace qelcos::serial {
namespace {

class Saver {
public:
    kxArray run(const kxArray& value) {
        bytes_.assign(kMark.begin(), kMark.end());
        writeNumber(kVersion);
        writeValue(value);
        // UserData can bring in further objects.
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            const kcos::COSInterface& object = *objects_[i];
            if (const auto* userData = getPlan(object.getClass()).userData) writeProperty(object, *userData);
        }
        kxArray result = kxCreateUint8Matrix(1, bytes_.size());
        std::ranges::copy(bytes_, result.writableBytes().begin());
        return result;
    }

private:
    static const walk::Plan& getPlan(const kcos::COSClass& cls) { return walk::getPlan(cls, walk::Purpose::Save); }

    void writeNumber(std::uint64_t number) {
        for (; number >= kMoreGroups; number >>= kBitsInGroup) {
            bytes_.push_back(static_cast<std::uint8_t>(number | kMoreGroups));
        }
        bytes_.push_back(static_cast<std::uint8_t>(number));
    }

    void writeDouble(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int shift = 0; shift < 64; shift += 8) bytes_.push_back(static_cast<std::uint8_t>(bits >> shift));
    }

    template <class Text>
    void writeText(const Text& text) {
        writeNumber(text.size());
        for (const auto unit : text) writeNumber(static_cast<std::make_unsigned_t<typename Text::value_type>>(unit));
    }

    template <class Text>
    void writeNames(const std::vector<Text>& names) {
        writeNumber(names.size());
        for (const Text& name : names) writeText(name);
    }

    void writeValue(const kxArray& value) {
        const walk::Descent descent(depth_);
        writeNumber(static_cast<std::uint64_t>(value.getClassID()));
        writeNumber(value.rows());
        writeNumber(value.columns());
        switch (value.getClassID()) {
        case kxClassID::Double:
            for (const double number : value.doubles()) writeDouble(number);
            break;
        case kxClassID::Logical:
        case kxClassID::Uint8: bytes_.insert(bytes_.end(), value.bytes().begin(), value.bytes().end()); break;
        case kxClassID::Char: writeText(value.text()); break;
        case kxClassID::Cell: writeCells(value); break;
        case kxClassID::Struct: writeStruct(value); break;
        case kxClassID::Sparse: writeSparse(value.sparse()); break;
        case kxClassID::Object:
            writeClass(value.objectClass());
            for (const auto& object : value.objects()) writeObject(*object);
            break;
        case kxClassID::Table:
            writeNames(value.variableNames());
            writeCells(value.tableCells());
            break;
        case kxClassID::FunctionHandle: writeFunctionHandle(value.callable()); break;
        }
    }

    void writeCells(const kxArray& value) {
        for (const kxArray& cell : value.cells()) writeValue(cell);
    }

    void writeStruct(const kxArray& value) {
        writeNames(value.fieldNames());
        for (std::size_t i = 0; i < value.size(); ++i) {
            // Repeated so that every element, even one without fields, is paid for in bytes.
            writeNumber(value.fieldNames().size());
            for (const std::string& field : value.fieldNames()) writeValue(*kxGetField(value, i, field));
        }
    }

    /// Only the text is kept, so a handle whose values would be lost is refused rather than changed.
    void writeFunctionHandle(const kxCallable& handle) {
        const std::vector<std::u16string> captured = handle.getCapturedNames();
        if (!captured.empty()) {
            qelError("Velorin:SaveNotSupported",
                     Velorin::toolbox::CannotSaveCapture(handle.getText(), captured.front()));
        }
        writeText(handle.getText());
    }

    void writeSparse(const kxSparseData& sparse) {
        for (std::size_t column = 0; column + 1 < sparse.columnStarts.size(); ++column) {
            writeNumber(sparse.columnStarts[column + 1] - sparse.columnStarts[column]);
            for (std::size_t i = sparse.columnStarts[column]; i < sparse.columnStarts[column + 1]; ++i) {
                writeNumber(sparse.rowIndices[i]);
                writeDouble(sparse.values[i]);
            }
        }
    }

    void writeClass(const kcos::COSClass& cls) {
        const auto [entry, isNew] = classIndices_.try_emplace(&cls, classIndices_.size());
        writeNumber(entry->second);
        if (!isNew) return;
        writeText(cls.getName());
        std::vector<std::string_view> names;
        for (const kcos::COSPropInfo* property : getPlan(cls).properties) names.emplace_back(property->getName());
        writeNames(names);
    }

    void writeObject(kcos::COSInterface& object) {
        if (object.isDeleted()) return writeNumber(kDeletedObject);
        const auto [entry, isNew] = objectIndices_.try_emplace(&object, objects_.size());
        if (!isNew) return writeNumber(kFirstObjectIndex + entry->second);
        objects_.emplace_back(&object);

        const kcos::COSClass& cls = object.getClass();
        cls.getInfo().customSave(&object);
        const walk::Plan& plan = getPlan(cls);
        if (!plan.isRebuildable) qelError("Velorin:SaveNotSupported", Velorin::toolbox::CannotSave(cls.getName()));
        writeNumber(kNewObject);
        writeClass(cls);
        for (const kcos::COSPropInfo* property : plan.properties) writeProperty(object, *property);
    }

    void writeProperty(const kcos::COSInterface& object, const kcos::COSPropInfo& property) {
        writeValue(PropertyValue(property, object.getNative()).toKxArray());
    }

    std::vector<std::uint8_t> bytes_;
    std::vector<kcos::COSInterfacePtr> objects_;
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<const kcos::COSInterface*, std::size_t> objectIndices_{&arena_};
    std::unordered_map<const kcos::COSClass*, std::size_t> classIndices_;
    std::size_t depth_ = 0;
};

}  // namespace
}  // namespace qelcos::serial

kxArray kxSerialize(const kxArray& value) { return qelcos::serial::Saver().run(value); }
