/*
 * Implements the host's array value as a handle to a counted `Storage` block, whose variant holds
 * the content, or directly to one object. An array with neither is an empty double. Readers go
 * through `kxArrayAccess::read`, which raises when the content is of another kind; writers go
 * through `write`, which also copies storage that other arrays share, so that a change stays
 * private. Elements lie column by column. Freeing, transposing and comparing are built on the same
 * accessors, and freeing and comparing are arranged so that deep nesting does not exhaust the
 * stack.
 */
#include "host/kxArray.h"

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cmath>
#include <numeric>
#include <set>
#include <variant>

#include "adt/RecycledBlocks.h"
#include "host/COSClass.h"
#include "host/HostMessages.h"
#include "host/Text.h"

namespace host = tessal::host;

namespace {

using Doubles = std::vector<double>;
using Bytes = std::vector<std::uint8_t>;
using Cells = std::vector<kxArray>;
using Callable = std::shared_ptr<const kxCallable>;

struct Objects {
    /// Most object arrays hold one object, which needs no block of its own.
    using Elements = boost::container::small_vector<kcos::COSInterfacePtr, 1>;

    Objects(Elements elements, const kcos::COSClass* cls) : elements(std::move(elements)), cls(cls) {}
    // The class is read in the initialiser, before the body moves `object` away.
    explicit Objects(kcos::COSInterfacePtr object) : cls(&object->getClass()) { elements.push_back(std::move(object)); }

    Elements elements;
    // The class of the array as a whole, not owned. An empty array has one too, and in a mixed
    // array it can be a common superclass of the elements' classes.
    const kcos::COSClass* cls;
};

struct Fields {
    /// Never null. Structs of one shape share it, so it is replaced, never written, when a field is added.
    kxFieldNames names;

    /// Every element's value of the first field, then of the second, and so on.
    Cells values;
};

struct Table {
    // A cell array with one column for each variable name, as `kxCreateTable` makes sure.
    kxArray cells;
    std::vector<std::u16string> variableNames;
};

/// One number, or one logical or uint8 element, which needs no block of its own.
struct Number {
    // A 1-by-1 matrix made by `kxCreateDoubleMatrix` holds `Doubles` of length one instead, so
    // code that reads the content must look for both forms. The same goes for `Byte` and `Bytes`.
    double value;
};
struct Byte {
    std::uint8_t value;
};

/// Sparse matrices are rare, and kept out of line so that they do not make every storage as large as they are.
struct Sparse {
    explicit Sparse(kxSparseData data) : data(std::make_unique<kxSparseData>(std::move(data))) {}
    Sparse(const Sparse& other) : data(std::make_unique<kxSparseData>(*other.data)) {}
    Sparse(Sparse&&) noexcept = default;
    // The copy is finished before anything is replaced, so a failed allocation leaves this object
    // as it was.
    Sparse& operator=(const Sparse& other) { return *this = Sparse(other); }
    Sparse& operator=(Sparse&&) noexcept = default;
    ~Sparse() = default;

    std::unique_ptr<kxSparseData> data;
};

using Content =
    std::variant<Doubles, Number, Bytes, Byte, std::u16string, Cells, Fields, Sparse, Objects, Table, Callable>;

/// Values can nest without limit, and so can objects whose native side holds values, so what lies too deep is
/// left for the outermost call to free.
class Freeing {
public:
    template <class Value>
    static void free(Value& value) {
        // In a chain of 100 nested cells, the first 32 are freed by recursion and the 33rd is put
        // on the list. The outermost call then destroys that one, which recurses through the 34th
        // to the 64th and postpones the 65th, and so on.
        if (depth_ == kMaxDepth) {
            postponed().push_back(take(value));
            return;
        }
        ++depth_;
        { const Value freed = std::move(value); }
        // Only the outermost call drains the list; calls made while it does so see a greater
        // depth. What it destroys can postpone more, so the list is tested again each time.
        while (depth_ == 1 && !postponed().empty()) {
            // Taken off the list before it is destroyed at the end of the iteration, since its
            // destruction can append to the same vector.
            const Content next = std::move(postponed().back());
            postponed().pop_back();
        }
        --depth_;
    }

private:
    static constexpr int kMaxDepth = 32;

    static std::vector<Content>& postponed() {
        static auto& values = *new std::vector<Content>;
        return values;
    }

    static Content take(Content& content) { return std::move(content); }
    // Wraps the object as array content so that one list serves both kinds. This reads the
    // object's class, so the pointer must not be null.
    static Content take(kcos::COSInterfacePtr& object) {
        return Content(std::in_place_type<Objects>, std::move(object));
    }

    // One count for storages and objects together, because either can contain the other.
    static inline int depth_ = 0;
};

void checkIndex(const kxArray& array, std::size_t index) {
    // Indices are zero-based here but one-based in the message. Calling this with index 0 rejects
    // an empty array.
    if (index >= array.size()) host::fail(host::IndexOutOfRange(index + 1, array.size()));
}

void checkCount(std::size_t rows, std::size_t columns, std::size_t count) {
    if (rows * columns != count) host::fail(host::WrongElementCount(rows, columns, count));
}

}  // namespace

struct kxArray::Storage : kxArray::Counted {
    template <class T>
    Storage(kxClassID id, std::size_t rows, std::size_t columns, T&& content)
        : Counted(id, rows, columns), content(std::forward<T>(content)) {}
    /// Content made in its place, for content that costs something to move.
    template <class T, class... Arguments>
    Storage(kxClassID id, std::size_t rows, std::size_t columns, std::in_place_type_t<T> type, Arguments&&... arguments)
        : Counted(id, rows, columns), content(type, std::forward<Arguments>(arguments)...) {}
    Storage(const Storage&) = default;
    Storage& operator=(const Storage&) = delete;
    ~Storage() {
        // Numbers and text contain no other values, so the variant's own destructor frees them
        // without recursion. Content that may nest has to pass through `Freeing`.
        if (id != kxClassID::Double && id != kxClassID::Char) Freeing::free(content);
    }

    static void* operator new(std::size_t size) { return host::RecycledBlocks<Storage>::take(size); }
    static void operator delete(void* block, std::size_t size) noexcept {
        host::RecycledBlocks<Storage>::give(block, size);
    }

    Content content;
};

struct kxArrayAccess {
    // The downcast holds because each block that is put into `storage_` here is a `Storage`.
    static kxArray::Storage* storage(const kxArray& array) { return static_cast<kxArray::Storage*>(array.storage_); }

    template <class T>
    static kxArray make(kxClassID id, std::size_t rows, std::size_t columns, T&& content) {
        kxArray array;
        array.storage_ = new kxArray::Storage(id, rows, columns, std::forward<T>(content));
        return array;
    }

    template <class T, class... Arguments>
    static kxArray makeInPlace(kxClassID id, std::size_t rows, std::size_t columns, Arguments&&... arguments) {
        kxArray array;
        array.storage_ =
            new kxArray::Storage(id, rows, columns, std::in_place_type<T>, std::forward<Arguments>(arguments)...);
        return array;
    }

    static kxArray makeObject(kcos::COSInterfacePtr object) {
        kxArray array;
        // `storage_` stays null, so a lone object costs no storage block. Code that handles object
        // arrays must therefore allow for both forms.
        array.object_ = std::move(object);
        return array;
    }

    /// Null for an array without storage, or with storage of another kind.
    template <class T>
    static const T* find(const kxArray& array) {
        return array.storage_ ? std::get_if<T>(&storage(array)->content) : nullptr;
    }

    [[noreturn]] static void failWrongClass(const kxArray& array, std::string_view className) {
        // `kxGetClassName` says "double" for a sparse matrix, which would give a message that asks
        // for a double and complains of a double.
        const bool isSparse = array.getClassID() == kxClassID::Sparse;
        host::fail(host::WrongClass(className, isSparse ? "sparse" : kxGetClassName(array)));
    }

    template <class T>
    static const T& read(const kxArray& array, std::string_view className) {
        const T* content = find<T>(array);
        if (!content) failWrongClass(array, className);
        return *content;
    }

    /// The storage, which is this array's own from now on.
    static kxArray::Storage& own(kxArray& array) {
        // Needs an array with storage. The copy is made before the count drops, so if copying
        // throws, the array still holds its old storage.
        if (array.storage_->references > 1) {
            auto* copy = new kxArray::Storage(*storage(array));
            --array.storage_->references;
            array.storage_ = copy;
        }
        return *storage(array);
    }

    template <class T>
    static T& write(kxArray& array, std::string_view className) {
        // The check comes first so that a wrong class raises without copying anything. It also
        // proves that there is storage, which `own` relies on.
        read<T>(array, className);
        return std::get<T>(own(array).content);
    }

    /// The elements of an object array, which holds them in storage from now on.
    static Objects& writeObjects(kxArray& array) {
        // A lone object moves into storage of one element, with the object's own class as the
        // array's class.
        if (array.object_) array = makeInPlace<Objects>(kxClassID::Object, 1, 1, std::move(array.object_));
        return write<Objects>(array, "handle");
    }

    static const kcos::COSInterfacePtr* lone(const kxArray& array) { return array.object_ ? &array.object_ : nullptr; }

    // Arrays with the same identity share their whole content, which lets a comparison skip it. It
    // is the object's address for a lone object and null for the default empty array.
    static const void* identity(const kxArray& array) {
        return array.storage_ ? static_cast<const void*>(array.storage_) : array.object_.get();
    }
};

using Access = kxArrayAccess;

// Deleting it as a `Storage` runs that type's destructor and returns the block with the right size
// to the pool it came from.
void kxArray::freeStorage(Counted* storage) noexcept { delete static_cast<Storage*>(storage); }

void kxArray::freeObject(kcos::COSInterfacePtr& object) noexcept { Freeing::free(object); }

std::span<const double> kxArray::doubles() const {
    // Only an array with neither storage nor object counts as an empty double. One that holds an
    // object goes on to `read`, which raises.
    if (!storage_ && !object_) return {};
    if (const Number* one = Access::find<Number>(*this)) return {&one->value, 1};
    return Access::read<Doubles>(*this, "double");
}

std::span<double> kxArray::writableDoubles() {
    if (!storage_ && !object_) return {};
    // `own` has to run before the address is taken, or the write would show in every array that
    // shares the storage.
    if (Access::find<Number>(*this)) return {&std::get<Number>(Access::own(*this).content).value, 1};
    return Access::write<Doubles>(*this, "double");
}

std::span<const std::uint8_t> kxArray::bytes() const {
    if (const Byte* one = Access::find<Byte>(*this)) return {&one->value, 1};
    return Access::read<Bytes>(*this, "logical or uint8");
}

std::span<std::uint8_t> kxArray::writableBytes() {
    if (Access::find<Byte>(*this)) return {&std::get<Byte>(Access::own(*this).content).value, 1};
    return Access::write<Bytes>(*this, "logical or uint8");
}

const std::u16string& kxArray::text() const { return Access::read<std::u16string>(*this, "char"); }

std::span<const kxArray> kxArray::cells() const { return Access::read<Cells>(*this, "cell"); }

std::span<kxArray> kxArray::writableCells() { return Access::write<Cells>(*this, "cell"); }

const std::vector<std::string>& kxArray::fieldNames() const { return *Access::read<Fields>(*this, "struct").names; }

const kxSparseData& kxArray::sparse() const { return *Access::read<Sparse>(*this, "sparse").data; }

kxSparseData& kxArray::writableSparse() { return *Access::write<Sparse>(*this, "sparse").data; }

std::span<const kcos::COSInterfacePtr> kxArray::objects() const {
    // This span points into the array itself, not into a storage block, so it must not outlive
    // this very `kxArray`.
    if (object_) return {&object_, 1};
    const auto& elements = Access::read<Objects>(*this, "handle").elements;
    return {elements.data(), elements.size()};
}

const kcos::COSClass& kxArray::objectClass() const {
    if (object_) return object_->getClass();
    return *Access::read<Objects>(*this, "handle").cls;
}

const std::vector<std::u16string>& kxArray::variableNames() const {
    return Access::read<Table>(*this, "table").variableNames;
}

const kxArray& kxArray::tableCells() const { return Access::read<Table>(*this, "table").cells; }

const kxCallable& kxArray::callable() const { return *Access::read<Callable>(*this, "function_handle"); }

kxArray kxCreateDoubleScalar(double value) { return Access::make(kxClassID::Double, 1, 1, Number{value}); }

kxArray kxCreateDoubleMatrix(std::size_t rows, std::size_t columns) {
    return Access::make(kxClassID::Double, rows, columns, Doubles(rows * columns));
}

kxArray kxCreateDoubleMatrix(std::size_t rows, std::size_t columns, std::vector<double> values) {
    checkCount(rows, columns, values.size());
    return Access::make(kxClassID::Double, rows, columns, std::move(values));
}

kxArray kxCreateLogicalScalar(bool value) {
    return Access::make(kxClassID::Logical, 1, 1, Byte{static_cast<std::uint8_t>(value)});
}

kxArray kxCreateLogicalMatrix(std::size_t rows, std::size_t columns) {
    return Access::make(kxClassID::Logical, rows, columns, Bytes(rows * columns));
}

kxArray kxCreateUint8Matrix(std::size_t rows, std::size_t columns) {
    return Access::make(kxClassID::Uint8, rows, columns, Bytes(rows * columns));
}

kxArray kxCreateString(std::u16string text) {
    const std::size_t length = text.size();
    // Empty text is 0-by-0, while "abc" is 1-by-3.
    return Access::make(kxClassID::Char, length == 0 ? 0 : 1, length, std::move(text));
}

kxArray kxCreateString(std::string_view utf8) { return kxCreateString(fl::i18n::to_ustring(utf8)); }

kxArray kxCreateCellMatrix(std::size_t rows, std::size_t columns) {
    return kxCreateCellMatrix(rows, columns, Cells(rows * columns));
}

kxArray kxCreateCellMatrix(std::size_t rows, std::size_t columns, std::vector<kxArray> cells) {
    checkCount(rows, columns, cells.size());
    return Access::make(kxClassID::Cell, rows, columns, std::move(cells));
}

kxArray kxCreateCellOfStrings(std::size_t rows, std::size_t columns, std::span<const std::u16string> texts) {
    Cells cells;
    cells.reserve(texts.size());
    for (const std::u16string& text : texts) cells.push_back(kxCreateString(text));
    return kxCreateCellMatrix(rows, columns, std::move(cells));
}

kxArray kxCreateStructMatrix(std::size_t rows, std::size_t columns, std::vector<std::string> fieldNames) {
    return kxCreateStructMatrixSharingNames(rows, columns,
                                            std::make_shared<const std::vector<std::string>>(std::move(fieldNames)));
}

kxArray kxCreateStructMatrixSharingNames(std::size_t rows, std::size_t columns, kxFieldNames fieldNames) {
    // Null names count as no fields. The count is worked out before the call below, whose
    // arguments move `fieldNames` away.
    const std::size_t count = rows * columns * (fieldNames ? fieldNames->size() : 0);
    return kxCreateStructMatrixSharingNames(rows, columns, std::move(fieldNames), Cells(count));
}

kxArray kxCreateStructMatrixSharingNames(std::size_t rows, std::size_t columns, kxFieldNames fieldNames,
                                         std::vector<kxArray> values) {
    // One shared empty list stands in for null, which keeps the rule that `Fields::names` is never
    // null.
    static const auto& none = *new kxFieldNames(std::make_shared<const std::vector<std::string>>());
    if (!fieldNames) fieldNames = none;
    // There is one value for each element and field: a 2-by-3 struct with 4 fields needs 8 * 3 =
    // 24.
    checkCount(rows * fieldNames->size(), columns, values.size());
    return Access::make(kxClassID::Struct, rows, columns, Fields{std::move(fieldNames), std::move(values)});
}

kxArray kxCreateSparse(std::size_t rows, std::size_t columns, std::size_t capacity) {
    // The entries of column c lie from `columnStarts[c]` up to `columnStarts[c + 1]`, hence the
    // extra start. All starts are zero at first, so the matrix has no entries whatever its
    // capacity.
    return Access::make(kxClassID::Sparse, rows, columns,
                        Sparse(kxSparseData{std::vector<std::size_t>(columns + 1), std::vector<std::size_t>(capacity),
                                            std::vector<double>(capacity)}));
}

kxArray kxCreateTable(kxArray cells, std::vector<std::u16string> variableNames) {
    const std::size_t rows = cells.rows();
    const std::size_t columns = variableNames.size();
    // An empty cell array without rows takes the width that the names ask for, so 0-by-0 cells
    // with three names become 0-by-3 and pass the next check. `cells()` raises here if the
    // argument is not a cell array.
    if (cells.cells().empty() && rows == 0) cells = kxCreateCellMatrix(0, columns);
    if (cells.columns() != columns) host::fail(host::WrongVariableCount(cells.columns(), columns));
    // The views point into `variableNames`, so the names may be moved only after the last lookup.
    std::set<std::u16string_view> seen;
    for (const std::u16string& name : variableNames) {
        if (!seen.insert(name).second) host::fail(host::DuplicateVariableName(name));
    }
    return Access::make(kxClassID::Table, rows, columns, Table{std::move(cells), std::move(variableNames)});
}

kxArray kxCreateFunctionHandle(std::shared_ptr<const kxCallable> callable) {
    return Access::make(kxClassID::FunctionHandle, 1, 1, std::move(callable));
}

namespace {

/// Transposes each of the matrices of the array's shape that lie one after another in `elements`.
template <class Elements>
Elements transposed(const Elements& elements, const kxArray& array) {
    const std::size_t rows = array.rows();
    const std::size_t columns = array.columns();
    Elements result = elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // The loop body runs only when there are elements, so neither divisor is zero. For
        // structs, each field's values form one matrix, and `i - position` is where the current
        // one starts.
        const std::size_t position = i % (rows * columns);
        // In a 2-by-3 matrix, position 3 is row 1, column 1. It goes to 1 * 3 + 1 = 4, which is
        // row 1, column 1 of the 3-by-2 result.
        result[i - position + position % rows * columns + position / rows] = elements[i];
    }
    return result;
}

kxArray transposeSparse(const kxArray& array) {
    const kxSparseData& from = array.sparse();
    // The last column start is the number of entries in use; the vectors may be longer.
    const std::size_t count = from.columnStarts.back();
    kxArray result = kxCreateSparse(array.columns(), array.rows(), count);
    kxSparseData& to = result.writableSparse();
    // Counts the entries of each row one place late, so that the running sum turns counts into
    // starts. Three entries in rows 0, 2 and 2 of three rows give 0, 1, 0, 2 and then 0, 1, 1, 3.
    for (std::size_t i = 0; i < count; ++i) ++to.columnStarts[from.rowIndices[i] + 1];
    std::partial_sum(to.columnStarts.begin(), to.columnStarts.end(), to.columnStarts.begin());

    // A separate cursor for each result column, because the starts themselves must stay as they
    // are.
    std::vector<std::size_t> nextFree = to.columnStarts;
    // Visiting the source columns in ascending order leaves the row indices within each result
    // column ascending, which `kxGetScalar` counts on.
    for (std::size_t column = 0; column < array.columns(); ++column) {
        for (std::size_t i = from.columnStarts[column]; i < from.columnStarts[column + 1]; ++i) {
            const std::size_t slot = nextFree[from.rowIndices[i]]++;
            to.rowIndices[slot] = column;
            to.values[slot] = from.values[i];
        }
    }
    return result;
}

}  // namespace

kxArray kxTranspose(const kxArray& array) {
    const auto make = [&](auto content) {
        return Access::make(array.getClassID(), array.columns(), array.rows(), std::move(content));
    };
    // So is a single element.
    if (!Access::identity(array) || Access::lone(array) || Access::find<Number>(array) || Access::find<Byte>(array)) {
        return array;
    }
    switch (array.getClassID()) {
    case kxClassID::Double: return make(transposed(Access::read<Doubles>(array, "double"), array));
    case kxClassID::Logical:
    case kxClassID::Uint8: return make(transposed(Access::read<Bytes>(array, "logical"), array));
    case kxClassID::Cell: return make(transposed(Access::read<Cells>(array, "cell"), array));
    case kxClassID::Struct:
        return make(Fields{Access::read<Fields>(array, "struct").names,
                           transposed(Access::read<Fields>(array, "struct").values, array)});
    case kxClassID::Object:
        // The class is passed on from the array, as the elements alone may be of more specific
        // classes.
        return make(Objects{transposed(Access::read<Objects>(array, "handle").elements, array), &array.objectClass()});
    case kxClassID::Sparse: return transposeSparse(array);
    case kxClassID::Char:
    case kxClassID::Table:
    case kxClassID::FunctionHandle: break;
    }
    return array;
}

std::string_view kxGetClassName(const kxArray& array) {
    switch (array.getClassID()) {
    case kxClassID::Logical: return "logical";
    case kxClassID::Char: return "char";
    case kxClassID::Uint8: return "uint8";
    case kxClassID::Cell: return "cell";
    case kxClassID::Struct: return "struct";
    case kxClassID::Object: return array.objectClass().getName();
    case kxClassID::Table: return "table";
    case kxClassID::FunctionHandle: return "function_handle";
    case kxClassID::Double:
    case kxClassID::Sparse: break;
    }
    return "double";
}

bool kxIsA(const kxArray& array, std::string_view className) {
    // Settles built-in classes and exact matches by name. Only object arrays go on to look for a
    // superclass, and a name that finds no class gives false.
    if (kxGetClassName(array) == className) return true;
    const kcos::COSClass* cls = omIsKCOS(array) ? kcos::COSClass::findClass(className) : nullptr;
    return cls && array.objectClass().isA(*cls);
}

namespace {

/// Compares with a list of what is left to do, since values can nest deeper than the stack reaches.
class Comparison {
public:
    // The list holds pointers into `a` and `b`, so both must stay unchanged until this returns.
    bool run(const kxArray& a, const kxArray& b) {
        if (!compareTopLevel(a, b)) return false;
        while (!pending_.empty()) {
            const auto [left, right] = pending_.back();
            pending_.pop_back();
            // Shared parts are compared once: a few cells can describe an enormous tree.
            const bool nests = kxIsCell(*left) || kxIsStruct(*left);
            // Skipping a known pair is sound: it had the same shape and its parts were put on the
            // list, or the run would have ended. Thirty cells that each hold the next one twice
            // need about thirty comparisons instead of a billion.
            if (nests && !seen_.emplace(Access::identity(*left), Access::identity(*right)).second) continue;
            if (!compareTopLevel(*left, *right)) return false;
        }
        return true;
    }

private:
    static bool sameNumbers(std::span<const double> a, std::span<const double> b) {
        // NaN matches NaN here, unlike with ==, so that an array is identical to its own copy.
        return std::ranges::equal(a, b, [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
    }

    static bool sameSparse(const kxSparseData& a, const kxSparseData& b) {
        const std::size_t count = a.columnStarts.back();
        // The starts are compared first. If they are equal, `count` is also the number of entries
        // in `b`, and unused capacity plays no part.
        return a.columnStarts == b.columnStarts &&
               std::ranges::equal(std::span(a.rowIndices).first(count), std::span(b.rowIndices).first(count)) &&
               sameNumbers(std::span(a.values).first(count), std::span(b.values).first(count));
    }

    // Both spans must have the same length, which the callers check through shape and field names.
    // The result is always true, since any difference shows only when the parts are compared.
    bool schedule(std::span<const kxArray> a, std::span<const kxArray> b) {
        for (std::size_t i = 0; i < a.size(); ++i) pending_.emplace_back(&a[i], &b[i]);
        return true;
    }

    bool compareTopLevel(const kxArray& a, const kxArray& b) {
        if (Access::identity(a) == Access::identity(b)) return true;
        if (a.getClassID() != b.getClassID() || a.rows() != b.rows() || a.columns() != b.columns()) return false;
        switch (a.getClassID()) {
        case kxClassID::Double: return sameNumbers(a.doubles(), b.doubles());
        case kxClassID::Logical:
        case kxClassID::Uint8: return std::ranges::equal(a.bytes(), b.bytes());
        case kxClassID::Char: return a.text() == b.text();
        case kxClassID::Cell: return schedule(a.cells(), b.cells());
        case kxClassID::Struct:
            return a.fieldNames() == b.fieldNames() &&
                   schedule(Access::read<Fields>(a, "struct").values, Access::read<Fields>(b, "struct").values);
        case kxClassID::Sparse: return sameSparse(a.sparse(), b.sparse());
        case kxClassID::Object:
            // Empty arrays have no elements to tell them apart, so their classes decide. Otherwise
            // the elements decide, and the classes of the arrays are not compared.
            return kxIsEmpty(a) ? &a.objectClass() == &b.objectClass() : std::ranges::equal(a.objects(), b.objects());
        case kxClassID::Table:
            return a.variableNames() == b.variableNames() && schedule({&a.tableCells(), 1}, {&b.tableCells(), 1});
        case kxClassID::FunctionHandle: break;
        }
        // Handles are identical only if they share one callable; two callables made separately
        // differ even when they do the same.
        return &a.callable() == &b.callable();
    }

    std::vector<std::pair<const kxArray*, const kxArray*>> pending_;
    std::set<std::pair<const void*, const void*>> seen_;
};

}  // namespace

bool kxIsIdentical(const kxArray& a, const kxArray& b) { return Comparison().run(a, b); }

double kxGetScalar(const kxArray& array) {
    checkIndex(array, 0);
    switch (array.getClassID()) {
    case kxClassID::Logical:
    case kxClassID::Uint8: return array.bytes().front();
    case kxClassID::Sparse: {
        const kxSparseData& sparse = array.sparse();
        // The first element is stored only if column 0 has entries and the first of them is in row
        // 0; otherwise it is zero. `checkIndex` has made sure that there is a column 0.
        return sparse.columnStarts[1] > 0 && sparse.rowIndices.front() == 0 ? sparse.values.front() : 0;
    }
    // Classes that hold no numbers end up here as well, and `doubles` raises for them.
    default: return array.doubles().front();
    }
}

int kxGetFieldNumber(const kxArray& array, std::string_view field) {
    const std::vector<std::string>& names = array.fieldNames();
    const auto found = std::ranges::find(names, field);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

const kxArray* kxGetField(const kxArray& array, std::size_t index, std::string_view field) {
    const int number = kxGetFieldNumber(array, field);
    // Tested before the index, so a missing field gives null even when the index is out of range.
    if (number < 0) return nullptr;
    checkIndex(array, index);
    // Values are grouped by field: with 3 elements, element 1 of field 2 is at 2 * 3 + 1 = 7. The
    // pointer leads into the array's content and is good only while that stays unchanged.
    return &Access::read<Fields>(array, "struct").values[number * array.size() + index];
}

void kxSetField(kxArray& array, std::size_t index, std::string_view field, kxArray value) {
    checkIndex(array, index);
    int number = kxGetFieldNumber(array, field);
    Fields& fields = Access::write<Fields>(array, "struct");
    if (number < 0) {
        number = static_cast<int>(fields.names->size());
        // A new field's values go at the end, so the existing ones keep their places. With 3
        // elements and 2 fields, 6 values become 9 and the new field has 6 to 8; elements that are
        // not set hold default arrays.
        fields.values.resize(fields.values.size() + array.size());
        // The list of names may be shared with other structs, so the longer one is a new list.
        auto names = std::make_shared<std::vector<std::string>>(*fields.names);
        names->emplace_back(field);
        fields.names = std::move(names);
    }
    kxSetFieldByNumber(array, index, number, std::move(value));
}

void kxSetFieldByNumber(kxArray& array, std::size_t index, std::size_t field, kxArray value) {
    // `at` alone would not catch a bad index, which could land among the next field's values. It
    // does catch a field number past the last.
    checkIndex(array, index);
    Access::write<Fields>(array, "struct").values.at(field * array.size() + index) = std::move(value);
}

kxArray omCreateKCOSScalar(kcos::COSInterfacePtr object) {
    // A null object becomes a 1-by-1 array of class "handle", so the result is an object array
    // either way.
    if (!object) return omCreateKCOSMatrix(1, 1, kcos::COSClass::getClass("handle"));
    return Access::makeObject(std::move(object));
}

kxArray omCreateKCOSMatrix(std::size_t rows, std::size_t columns, const kcos::COSClass& cls) {
    Objects objects{{}, &cls};
    // The wrapped null is made once and its pointer copied into every element; an empty array
    // makes none.
    if (rows * columns > 0) objects.elements.assign(rows * columns, omWrapData(nullptr, cls));
    return Access::make(kxClassID::Object, rows, columns, std::move(objects));
}

void omSetArrayElement(kxArray& array, std::size_t index, kcos::COSInterfacePtr object) {
    checkIndex(array, index);
    Objects& objects = Access::writeObjects(array);
    // A null object is replaced by what `omWrapData` makes for the array's class, as other code
    // calls `getClass()` on each element. The array's class is not adjusted to the new element;
    // `omSetClassOfHeterogeneousArray` does that.
    objects.elements[index] = object ? std::move(object) : omWrapData(nullptr, *objects.cls);
}

void omSetClassOfHeterogeneousArray(kxArray& array) {
    // A single object's array has its class already.
    if (array.objects().empty() || Access::lone(array)) return;
    const kcos::COSClass* common = &array.objects().front()->getClass();
    // Widens the class step by step, so the result covers all elements whatever their order.
    for (const kcos::COSInterfacePtr& object : array.objects()) common = &common->getCommonClass(object->getClass());
    // Written only on a change, which spares shared storage a needless copy.
    if (common != &array.objectClass()) Access::write<Objects>(array, "handle").cls = common;
}
