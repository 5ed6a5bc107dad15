#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/COSInterface.h"

class kxArray;

/// A struct array's field names, in order. Never written once made: structs of one shape can share one.
using kxFieldNames = std::shared_ptr<const std::vector<std::string>>;

enum class kxClassID { Double, Logical, Char, Uint8, Cell, Struct, Sparse, Object, Table, FunctionHandle };

/// Compressed-column storage. `columnStarts` has one entry more than the matrix has columns.
struct kxSparseData {
    std::vector<std::size_t> columnStarts;
    std::vector<std::size_t> rowIndices;
    std::vector<double> values;
};

/// What a function handle refers to.
class kxCallable {
public:
    virtual ~kxCallable() = default;

    /// Gives at least `nlhs` values; for 0 it may give one.
    virtual std::vector<kxArray> call(int nlhs, std::span<const kxArray> inputs) const = 0;
    virtual std::u16string getText() const = 0;

    /// The variables that it captured when it was made, whose values its text does not hold.
    virtual std::vector<std::u16string> getCapturedNames() const { return {}; }
};

/// A host value: a two-dimensional array, stored down the columns. It behaves as a value and frees
/// itself; copies share their storage until one is written, so copying costs a count.
///
/// Asking for the storage of another class, or for an element beyond the end, is a user error.
///
/// The host is single-threaded, so the counts are plain numbers. A single object of its own class, the most
/// common value by far, is held without storage.
class kxArray {
public:
    /// The empty number, `[]`.
    kxArray() noexcept = default;
    kxArray(const kxArray& other) noexcept : storage_(other.storage_), object_(other.object_) {
        if (storage_) ++storage_->references;
    }
    kxArray(kxArray&& other) noexcept
        : storage_(std::exchange(other.storage_, nullptr)), object_(std::move(other.object_)) {}
    kxArray& operator=(const kxArray& other) noexcept {
        kxArray(other).swap(*this);
        return *this;
    }
    kxArray& operator=(kxArray&& other) noexcept {
        kxArray(std::move(other)).swap(*this);
        return *this;
    }
    ~kxArray() {
        if (storage_ && --storage_->references == 0) freeStorage(storage_);
        if (object_) {
            if (object_->hasOneHandle()) {
                freeObject(object_);
            } else {
                object_.reset();
            }
        }
    }

    void swap(kxArray& other) noexcept {
        std::swap(storage_, other.storage_);
        object_.swap(other.object_);
    }

    /// Asked of nearly every value that a call passes, so answered here, from the header of the storage.
    kxClassID getClassID() const {
        if (storage_) return storage_->id;
        return object_ ? kxClassID::Object : kxClassID::Double;
    }
    std::size_t rows() const {
        if (storage_) return storage_->rows;
        return object_ ? 1 : 0;
    }
    std::size_t columns() const {
        if (storage_) return storage_->columns;
        return object_ ? 1 : 0;
    }
    std::size_t size() const { return rows() * columns(); }

    std::span<const double> doubles() const;
    std::span<double> writableDoubles();

    /// The elements of a logical array (0 or 1) or of a uint8 array.
    std::span<const std::uint8_t> bytes() const;
    std::span<std::uint8_t> writableBytes();

    /// The characters of a text. A text is one row, or 0-by-0 when it is empty.
    const std::u16string& text() const;

    std::span<const kxArray> cells() const;
    std::span<kxArray> writableCells();

    const std::vector<std::string>& fieldNames() const;

    const kxSparseData& sparse() const;
    kxSparseData& writableSparse();

    /// No element is null; one that was never set is a deleted object.
    std::span<const kcos::COSInterfacePtr> objects() const;

    /// The class of an object array, also of an empty one; the nearest common class of a mixed one.
    const kcos::COSClass& objectClass() const;

    /// A table's column names, and its content as a rows-by-columns cell array.
    const std::vector<std::u16string>& variableNames() const;
    const kxArray& tableCells() const;

    const kxCallable& callable() const;

private:
    /// What the header needs to know of the storage: its count of the arrays that share it, its class and its size.
    struct Counted {
        Counted(kxClassID id, std::size_t rows, std::size_t columns) noexcept : id(id), rows(rows), columns(columns) {}
        /// A copy is a new storage, which one array holds.
        Counted(const Counted& other) noexcept : id(other.id), rows(other.rows), columns(other.columns) {}
        Counted& operator=(const Counted&) = delete;

        std::uint32_t references = 1;
        kxClassID id;
        std::size_t rows;
        std::size_t columns;
    };
    struct Storage;
    friend struct kxArrayAccess;

    /// Free what this array was the last to hold, without a deep recursion.
    static void freeStorage(Counted* storage) noexcept;
    static void freeObject(kcos::COSInterfacePtr& object) noexcept;

    /// At most one of the two is set: `object_` alone for a single object of its own class.
    Counted* storage_ = nullptr;
    kcos::COSInterfacePtr object_;
};

kxArray kxCreateDoubleScalar(double value);
kxArray kxCreateDoubleMatrix(std::size_t rows, std::size_t columns);
kxArray kxCreateDoubleMatrix(std::size_t rows, std::size_t columns, std::vector<double> values);
kxArray kxCreateLogicalScalar(bool value);
kxArray kxCreateLogicalMatrix(std::size_t rows, std::size_t columns);
kxArray kxCreateUint8Matrix(std::size_t rows, std::size_t columns);
kxArray kxCreateString(std::u16string text);
kxArray kxCreateString(std::string_view utf8);
kxArray kxCreateCellMatrix(std::size_t rows, std::size_t columns);
kxArray kxCreateCellMatrix(std::size_t rows, std::size_t columns, std::vector<kxArray> cells);
kxArray kxCreateCellOfStrings(std::size_t rows, std::size_t columns, std::span<const std::u16string> texts);
kxArray kxCreateStructMatrix(std::size_t rows, std::size_t columns, std::vector<std::string> fieldNames);
/// Shares the names rather than copying them; null means no fields. `values` holds every element's value of the
/// first field, then of the second, and so on.
kxArray kxCreateStructMatrixSharingNames(std::size_t rows, std::size_t columns, kxFieldNames fieldNames);
kxArray kxCreateStructMatrixSharingNames(std::size_t rows, std::size_t columns, kxFieldNames fieldNames,
                                         std::vector<kxArray> values);
kxArray kxCreateSparse(std::size_t rows, std::size_t columns, std::size_t capacity);
kxArray kxCreateTable(kxArray cells, std::vector<std::u16string> variableNames);
kxArray kxCreateFunctionHandle(std::shared_ptr<const kxCallable> callable);
kxArray kxTranspose(const kxArray& array);

inline bool kxIsEmpty(const kxArray& array) { return array.size() == 0; }
inline bool kxIsScalar(const kxArray& array) { return array.size() == 1; }
inline bool kxIsVector(const kxArray& array) { return array.rows() == 1 || array.columns() == 1; }
inline bool kxIsDouble(const kxArray& array) { return array.getClassID() == kxClassID::Double; }
inline bool kxIsNumeric(const kxArray& array) {
    return kxIsDouble(array) || array.getClassID() == kxClassID::Uint8 || array.getClassID() == kxClassID::Sparse;
}
inline bool kxIsLogical(const kxArray& array) { return array.getClassID() == kxClassID::Logical; }
inline bool kxIsChar(const kxArray& array) { return array.getClassID() == kxClassID::Char; }
inline bool kxIsCell(const kxArray& array) { return array.getClassID() == kxClassID::Cell; }
inline bool kxIsStruct(const kxArray& array) { return array.getClassID() == kxClassID::Struct; }
inline bool omIsKCOS(const kxArray& array) { return array.getClassID() == kxClassID::Object; }

/// "double" (sparse too), "logical", "char", "uint8", "cell", "struct", "table", "function_handle" or the objects'
/// class.
std::string_view kxGetClassName(const kxArray& array);

/// True for the array's class and, for objects, its superclasses.
bool kxIsA(const kxArray& array, std::string_view className);

/// Same class, shape and elements. NaN equals NaN, and objects compare by identity.
bool kxIsIdentical(const kxArray& a, const kxArray& b);

/// The first element of a numeric or logical array.
double kxGetScalar(const kxArray& array);

/// -1 when the struct has no such field.
int kxGetFieldNumber(const kxArray& array, std::string_view field);

/// Null when the struct has no such field.
const kxArray* kxGetField(const kxArray& array, std::size_t index, std::string_view field);

/// Adds the field to every element when it is new.
void kxSetField(kxArray& array, std::size_t index, std::string_view field, kxArray value);
void kxSetFieldByNumber(kxArray& array, std::size_t index, std::size_t field, kxArray value);

kxArray omCreateKCOSScalar(kcos::COSInterfacePtr object);
kxArray omCreateKCOSMatrix(std::size_t rows, std::size_t columns, const kcos::COSClass& cls);

/// Constant time, and leaves the array's class as it is.
void omSetArrayElement(kxArray& array, std::size_t index, kcos::COSInterfacePtr object);

/// Gives a filled array the nearest common class of its elements. An empty one keeps its class.
void omSetClassOfHeterogeneousArray(kxArray& array);
