#include <algorithm>
#include <bit>
#include <memory_resource>
#include <unordered_map>

#include "adt/SerialFormat.h"
#include "toolbox/PropertyWalk.h"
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
            if (const auto* userData = getPlan(object.getClass()).userData) {
                writeProperty(object, *userData);
                while (!levels_.empty()) advance();
            }
        }
        kxArray result = kxCreateUint8Matrix(1, bytes_.size());
        std::ranges::copy(bytes_, result.writableBytes().begin());
        return result;
    }

private:
    static const walk::Plan& getPlan(const kcos::COSClass& cls) { return walk::getPlan(cls, walk::Purpose::Save); }

    void writeNumber(std::uint64_t number) {
        if (number < kMoreGroups) return bytes_.push_back(static_cast<std::uint8_t>(number));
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
        // Plain text takes a byte for each character, written in one go; the first other character ends that.
        const std::size_t start = bytes_.size();
        bytes_.resize(start + text.size());
        std::uint8_t* out = bytes_.data() + start;
        std::size_t done = 0;
        for (; done < text.size(); ++done) {
            const auto unit = static_cast<std::make_unsigned_t<typename Text::value_type>>(text[done]);
            if (unit >= kMoreGroups) break;
            out[done] = static_cast<std::uint8_t>(unit);
        }
        bytes_.resize(start + done);
        for (; done < text.size(); ++done) {
            writeNumber(static_cast<std::make_unsigned_t<typename Text::value_type>>(text[done]));
        }
    }

    template <class Text>
    void writeNames(const std::vector<Text>& names) {
        writeNumber(names.size());
        for (const Text& name : names) writeText(name);
    }

    /// Writes in the order of the layout. It keeps a list of the values and objects whose parts are being written
    /// instead of recursing, since objects can nest deeper than the stack reaches.
    void writeValue(const kxArray& value) {
        openValue(value);
        while (!levels_.empty()) advance();
    }

    /// Writes what comes before the parts of a value, and opens a level for its parts when it has any.
    void openValue(const kxArray& value) {
        walk::checkDepth(levels_.size());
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
        case kxClassID::Cell: levels_.push_back({Parts::Cells, value}); break;
        case kxClassID::Struct:
            writeNames(value.fieldNames());
            levels_.push_back({Parts::Fields, value});
            break;
        case kxClassID::Sparse: writeSparse(value.sparse()); break;
        case kxClassID::Object:
            writeClass(value.objectClass());
            levels_.push_back({Parts::Objects, value});
            break;
        case kxClassID::Table:
            writeNames(value.variableNames());
            levels_.push_back({Parts::Cells, value.tableCells()});
            break;
        case kxClassID::FunctionHandle: writeFunctionHandle(value.callable()); break;
        }
    }

    /// Writes the next part of the innermost level, or closes it.
    void advance() {
        Level& level = levels_.back();
        const std::size_t part = level.next++;
        const kxArray& value = level.value;
        switch (level.parts) {
        case Parts::Cells:
            if (part == value.size()) break;
            return openValue(kxArray(value.cells()[part]));
        case Parts::Fields: {
            // The count is repeated so that every element, even one without fields, is paid for in bytes.
            const std::vector<std::string>& fields = value.fieldNames();
            if (fields.empty() ? part == value.size() : part == value.size() * fields.size()) break;
            if (fields.empty() || part % fields.size() == 0) writeNumber(fields.size());
            if (fields.empty()) return;
            return openValue(kxArray(*kxGetField(value, part / fields.size(), fields[part % fields.size()])));
        }
        case Parts::Objects:
            if (part == value.size()) break;
            return writeObject(*kxArray(value).objects()[part]);
        case Parts::Properties: {
            const auto& properties = level.plan->properties;
            if (part == properties.size()) break;
            return writeProperty(*level.object, *properties[part]);
        }
        }
        levels_.pop_back();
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
        walk::checkDepth(levels_.size());
        levels_.push_back({Parts::Properties, {}, &object, &plan});
    }

    void writeProperty(const kcos::COSInterface& object, const kcos::COSPropInfo& property) {
        const PropertyValue value(property, object.getNative());
        if (value.writeText(text_)) return writeString(text_);
        openValue(value.toKxArray());
    }

    /// Writes a text as a string, the array that `kxCreateString` makes, without making it.
    void writeString(const std::u16string& text) {
        walk::checkDepth(levels_.size());  // as `openValue` does, so that nothing saves that cannot load
        writeNumber(static_cast<std::uint64_t>(kxClassID::Char));
        writeNumber(stringRows(text));
        writeNumber(text.size());
        writeText(text);
    }

    enum class Parts { Cells, Fields, Objects, Properties };

    /// A value, or an object, whose parts are being written.
    struct Level {
        Parts parts;
        kxArray value;
        const kcos::COSInterface* object = nullptr;
        const walk::Plan* plan = nullptr;
        std::size_t next = 0;
    };

    std::vector<std::uint8_t> bytes_;
    std::vector<kcos::COSInterfacePtr> objects_;
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<const kcos::COSInterface*, std::size_t> objectIndices_{&arena_};
    std::unordered_map<const kcos::COSClass*, std::size_t> classIndices_;
    std::vector<Level> levels_;

    /// Kept from one property to the next, so that a text needs a new block only when it is the longest yet.
    std::u16string text_;
};

}  // namespace
}  // namespace qelcos::serial

kxArray kxSerialize(const kxArray& value) { return qelcos::serial::Saver().run(value); }
