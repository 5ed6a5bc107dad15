/*
 * Converts between script arrays and the words in which typed values are held, with a class for
 * each kind of value. The way in is `HostType::fromKxArray`, which asks `mayAccept`, raises an
 * error with the type's expectation on a refusal, and otherwise calls `convert`; `toKxArray` is
 * the way back. Some types keep the value in the word itself, while others keep a pointer to a
 * heap object that the value owns, so copying and destroying must go through the value's own type.
 * The functions at the end make the built-in types, class types by name, and enumerations that
 * start empty.
 */
#include "host/HostTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <unordered_map>

#include "host/COSClass.h"
#include "host/HostMessages.h"
#include "host/Text.h"

using kcos::COSValue;

namespace tessal::host {

namespace {

// Sparse arrays count here, so a sparse scalar passes as a number or a logical, but the number
// lists test the class themselves and refuse sparse input.
bool isNumeric(const kxArray& array) {
    const kxClassID id = array.getClassID();
    return id == kxClassID::Double || id == kxClassID::Uint8 || id == kxClassID::Sparse;
}

// This is the script's `[]`. An empty text or an empty cell is not meant, as the class must be
// double.
bool isNothing(const kxArray& array) { return kxIsDouble(array) && kxIsEmpty(array); }

// Completes "but it is ..." in an error. A numeric scalar shows its value, such as 2.5, and a text
// is not quoted; anything else shows size and class, so a logical scalar reads as a 1-by-1 array.
std::u16string describe(const kxArray& array) {
    using resource_core::toArgument;
    if (kxIsChar(array)) return u"a text";
    if (isNumeric(array) && kxIsScalar(array)) return toArgument(kxGetScalar(array));
    return u"a " + toArgument(array.rows()) + u"-by-" + toArgument(array.columns()) + u" " +
           toArgument(kxGetClassName(array));
}

/// A type whose value is the word itself.
class WordType : public HostType {
public:
    using HostType::HostType;

    // Comparing whole words is enough only while equal values have equal words, which is why the
    // double and integer types override this.
    bool isEqual(COSValue a, COSValue b) const override { return a.asInteger() == b.asInteger(); }
    COSValue copyValue(COSValue value) const override { return value; }
    void destroyValue(COSValue /*value*/) const noexcept override {}
};

class LogicalType final : public WordType {
public:
    LogicalType() : WordType("logical scalar", "true or false") {}

    // NaN is refused because it is neither true nor false. The test comes last, so `kxGetScalar`
    // is reached only for a scalar that is logical or numeric.
    bool mayAccept(const kxArray& array) const override {
        return kxIsScalar(array) && (kxIsLogical(array) || isNumeric(array)) && !std::isnan(kxGetScalar(array));
    }
    // The word becomes exactly 0 or 1, so 2 and 1 are stored alike and `isEqual` can compare
    // words.
    COSValue convert(const kxArray& array) const override { return COSValue::fromInteger(kxGetScalar(array) != 0); }
    kxArray toKxArray(COSValue value) const override { return kxCreateLogicalScalar(value.asInteger() != 0); }
};

class DoubleType final : public WordType {
public:
    DoubleType() : WordType("double scalar", "one number") {}

    // Two NaN count as equal, which `==` alone would deny, so storing NaN over NaN can be seen as
    // no change. Comparing as doubles also makes 0 and -0 equal, though their words differ.
    bool isEqual(COSValue a, COSValue b) const override {
        return a.asDouble() == b.asDouble() || (std::isnan(a.asDouble()) && std::isnan(b.asDouble()));
    }
    bool mayAccept(const kxArray& array) const override { return kxIsScalar(array) && isNumeric(array); }
    COSValue convert(const kxArray& array) const override { return COSValue::fromDouble(kxGetScalar(array)); }
    kxArray toKxArray(COSValue value) const override { return kxCreateDoubleScalar(value.asDouble()); }
};

template <class Integer>
class IntegerType final : public WordType {
    using Limits = std::numeric_limits<Integer>;

public:
    explicit IntegerType(std::string word)
        : WordType(std::move(word),
                   "a whole number from " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max())) {}

    bool isEqual(COSValue a, COSValue b) const override { return valueOf(a) == valueOf(b); }
    bool mayAccept(const kxArray& array) const override {
        if (!kxIsScalar(array) || !isNumeric(array)) return false;
        const double number = kxGetScalar(array);
        // The upper bound is 2 to the power of `digits`, tested with `<`. The largest uint64 has
        // no exact double and would round up to 2^64, so `<= max()` would let 2^64 through to an
        // undefined cast. For int32 the bound is 2^31, so 2147483647 passes and 2147483648 does
        // not. NaN fails the first comparison, and the infinities fail the range.
        return number == std::trunc(number) && number >= Limits::min() && number < std::ldexp(1.0, Limits::digits);
    }
    COSValue convert(const kxArray& array) const override {
        return COSValue::fromInteger(static_cast<Integer>(kxGetScalar(array)));
    }
    kxArray toKxArray(COSValue value) const override {
        return kxCreateDoubleScalar(static_cast<double>(valueOf(value)));
    }

private:
    // Cuts the word to the type's own width, so that bits above it affect neither comparison nor
    // conversion. An int32 of -1 is the same value whether or not its sign was extended through
    // the word.
    static Integer valueOf(COSValue value) { return static_cast<Integer>(value.asInteger()); }
};

/// The values of an enumeration, in the order of their choices.
class ChoiceValues final : public kcos::EnumerationUtil<COSValue> {
public:
    explicit ChoiceValues(std::vector<COSValue> values) : values_(std::move(values)) {}

    bool hasMoreElements() const override { return next_ < values_.size(); }
    // The caller must ask `hasMoreElements` first, as nothing here checks the end.
    COSValue nextElement() override { return values_[next_++]; }

private:
    std::vector<COSValue> values_;
    std::size_t next_ = 0;
};

// An enumeration whose word is the number of a choice and whose script form is the choice's name.
// Choices are added after construction, and until the first one arrives no text is accepted.
class EnumerationType final : public WordType, public kcos::TypedEnumStringType {
public:
    // The base is initialised before `noun_`, so the expectation still reads `noun` before it is
    // moved away. An empty noun gives two different phrases, one to follow "must be" and one to
    // follow "is not".
    EnumerationType(std::string word, std::string noun)
        : WordType(std::move(word), "a text that names " + (noun.empty() ? "one of the choices" : noun)),
          noun_(noun.empty() ? "a valid choice" : std::move(noun)) {}

    bool isPossibleValuesFinite() const override { return true; }
    kcos::Enumeration<COSValue> getPossibleValues() const override {
        std::vector<COSValue> values;
        for (const Choice& choice : choices_) values.push_back(COSValue::fromInteger(choice.value));
        return kcos::Enumeration<COSValue>(new ChoiceValues(std::move(values)));
    }

    void addValue(std::uint32_t value, std::string_view name) override {
        // The name is kept as a finished array, so `toKxArray` can return it without building a
        // text. If a value or a name is added twice, lookups find the earlier entry.
        choices_.push_back({value, kxCreateString(name)});
    }

    bool mayAccept(const kxArray& array) const override { return kxIsChar(array) && find(array.text()); }

    COSValue fromKxArray(const kxArray& array) const override {
        // A text that names no choice gets an error that lists the choices. An array that is no
        // text goes on to the base, whose error says that a text is needed.
        if (kxIsChar(array) && !find(array.text())) fail(InvalidEnumerationValue(array.text(), listChoices(), noun_));
        return WordType::fromKxArray(array);
    }

    // The pointer is used without a test because `mayAccept` has already found the name.
    COSValue convert(const kxArray& array) const override { return COSValue::fromInteger(find(array.text())->value); }

    kxArray toKxArray(COSValue value) const override {
        const auto number = static_cast<std::uint32_t>(value.asInteger());
        const auto choice = std::ranges::find(choices_, number, &Choice::value);
        // Native code can store a number that was not added as a choice, so the way back to
        // scripts has to check as well.
        if (choice == choices_.end()) fail(InvalidEnumerationValue(number, listChoices(), noun_));
        return choice->name;
    }

private:
    struct Choice {
        std::uint32_t value;
        kxArray name;
    };

    // Ignores case, so a script may write 'ON' for 'on', while `toKxArray` gives back the spelling
    // that was registered. The pointer leads into `choices_` and must not be kept across
    // `addValue`, which can move the elements.
    const Choice* find(std::u16string_view name) const {
        const auto found = std::ranges::find_if(
            choices_, [&](const Choice& choice) { return fl::i18n::equalsIgnoringCase(choice.name.text(), name); });
        return found == choices_.end() ? nullptr : &*found;
    }

    // Gives the names quoted and parted by commas: 'on', 'off'.
    std::u16string listChoices() const {
        std::u16string list;
        for (const Choice& choice : choices_) list += (list.empty() ? u"'" : u", '") + choice.name.text() + u"'";
        return list;
    }

    std::string noun_;
    std::vector<Choice> choices_;
};

// Holds a text as a zero-terminated `char` block that the value owns. A zero word reads as the
// empty text. Despite the word's name, characters beyond plain ASCII are accepted and converted.
class AsciiStringType final : public HostType {
public:
    AsciiStringType() : HostType("asciiString", "a text") {}

    bool isEqual(COSValue a, COSValue b) const override { return valueOf(a) == valueOf(b); }
    COSValue copyValue(COSValue value) const override { return box(valueOf(value)); }
    void destroyValue(COSValue value) const noexcept override { delete[] value.asPointer<char>(); }
    bool mayAccept(const kxArray& array) const override {
        // A zero inside the text would end it early when `valueOf` reads the block, so such a text
        // is refused.
        return kxIsChar(array) && array.text().find(u'\0') == std::u16string::npos;
    }
    COSValue convert(const kxArray& array) const override { return box(fl::i18n::to_string(array.text())); }
    kxArray toKxArray(COSValue value) const override { return kxCreateString(valueOf(value)); }

    bool writeText(COSValue value, std::u16string& text) const override {
        const std::string_view characters = valueOf(value);
        // Plain characters are their own text; widening them needs no new block.
        if (std::ranges::all_of(characters, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            text.assign(characters.begin(), characters.end());
        } else {
            text = fl::i18n::to_ustring(characters);
        }
        return true;
    }
    // Fails only on a text with a zero character. Unlike the UTF-16 type, it leaves `text` as it
    // was.
    bool readText(std::u16string& text, COSValue& value) const override {
        // One pass narrows plain characters; a text with others starts again the general way.
        auto characters = std::make_unique_for_overwrite<char[]>(text.size() + 1);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            if (c == u'\0') return false;
            // The half-filled block is freed by its owner, and the other function looks for zeros
            // from the start, since one may follow this character.
            if (c >= 0x80) return readWideText(text, value);
            characters[i] = static_cast<char>(c);
        }
        // The block was allocated without being cleared, so the end has to be written by hand.
        characters[text.size()] = '\0';
        // Ownership passes to the value here, and `destroyValue` later frees the block with the
        // matching `delete[]`.
        value = COSValue::fromPointer(characters.release());
        return true;
    }

private:
    static std::string_view valueOf(COSValue value) { return value.asInteger() ? value.asPointer<char>() : ""; }

    static bool readWideText(const std::u16string& text, COSValue& value) {
        if (text.find(u'\0') != std::u16string::npos) return false;
        value = box(fl::i18n::to_string(text));
        return true;
    }

    static COSValue box(std::string_view text) {
        // The braces clear the block, so the terminator is already in place after the copy.
        char* characters = new char[text.size() + 1]{};
        std::ranges::copy(text, characters);
        return COSValue::fromPointer(characters);
    }
};

/// A type whose word points to a `T` of its own. The zero word reads as an empty `T`.
template <class T>
class BoxedType : public HostType {
public:
    using HostType::HostType;

    bool isEqual(COSValue a, COSValue b) const override {
        if constexpr (std::is_same_v<T, kxArray>) {
            return kxIsIdentical(valueOf(a), valueOf(b));
        } else {
            return valueOf(a) == valueOf(b);
        }
    }
    // The copy gets an object of its own, since each value deletes its object when it is
    // destroyed.
    COSValue copyValue(COSValue value) const override { return box(valueOf(value)); }
    void destroyValue(COSValue value) const noexcept override { delete value.asPointer<T>(); }

protected:
    // The reference leads either into the value's own object or to the shared empty one, so it
    // must not outlive the value or the type.
    const T& valueOf(COSValue value) const { return value.asInteger() ? *value.asPointer<T>() : empty_; }
    static COSValue box(T value) { return COSValue::fromPointer(new T(std::move(value))); }

private:
    T empty_;
};

class UnicodeStringType final : public BoxedType<std::u16string> {
public:
    UnicodeStringType() : BoxedType("unicodeString", "a text") {}

    bool mayAccept(const kxArray& array) const override { return kxIsChar(array); }
    // Hands out the array's own text, so a reader avoids a copy. The pointer has the same type as
    // a boxed value and is valid only while the array keeps its text.
    const void* borrow(const kxArray& array) const override { return kxIsChar(array) ? &array.text() : nullptr; }
    COSValue convert(const kxArray& array) const override { return box(array.text()); }
    kxArray toKxArray(COSValue value) const override { return kxCreateString(valueOf(value)); }

    bool writeText(COSValue value, std::u16string& text) const override {
        text.assign(valueOf(value));
        return true;
    }
    bool readText(std::u16string& text, COSValue& value) const override {
        // Takes over the caller's buffer instead of copying it, so the caller must not count on
        // what `text` holds afterwards.
        value = box(std::move(text));
        return true;
    }
};

class AnyType : public BoxedType<kxArray> {
public:
    using BoxedType::BoxedType;

    bool canContainInterfaces() const override { return true; }
    bool isTessalArrayType() const override { return true; }

    const void* borrow(const kxArray& array) const override { return &array; }
    COSValue convert(const kxArray& array) const override { return box(array); }
    kxArray toKxArray(COSValue value) const override { return valueOf(value); }
};

enum class Shape { Scalar, Vector, Any };

// Accepts object arrays of one class, which is looked up by name when first needed. Only the
// vector shape also takes `[]`, and only the scalar shape limits the number of elements.
class ClassType final : public AnyType {
public:
    ClassType(std::string_view word, const std::string& className, Shape shape)
        : AnyType(std::string(word), (shape == Shape::Scalar ? "one " : "an array of class ") + className),
          className_(className),
          shape_(shape) {}

    bool mayAccept(const kxArray& array) const override {
        if (!omIsKCOS(array)) return shape_ == Shape::Vector && isNothing(array);
        if (!findClass() || (shape_ == Shape::Scalar && !kxIsScalar(array))) return false;
        if (array.objectClass().isA(*class_)) return true;
        // The array's own class may be broader than that of its elements, so a mixed array passes
        // if each object fits. The test for emptiness is needed because `all_of` is true for no
        // elements, which would let an empty array of an unrelated class through.
        return !kxIsEmpty(array) && std::ranges::all_of(array.objects(), [&](const auto& object) {
            return object->getClass().isA(*class_);
        });
    }

    const void* borrow(const kxArray& array) const override {
        // A plain `[]` may be acceptable but cannot be lent out as it is, because `convert` has to
        // turn it into an empty object array first.
        return omIsKCOS(array) && mayAccept(array) ? &array : nullptr;
    }

    COSValue convert(const kxArray& array) const override {
        if (omIsKCOS(array)) return box(array);
        // Only `[]` gets this far. It becomes a 0-by-0 array of the class, or of `handle` while
        // the class is not registered.
        return box(omCreateKCOSMatrix(0, 0, findClass() ? *class_ : kcos::COSClass::getClass("handle")));
    }

private:
    /// The class may be registered after its word was first used, or never.
    const kcos::COSClass* findClass() const {
        // Only a successful lookup is kept; a miss is tried again at the next call.
        if (!class_) class_ = kcos::COSClass::findClass(className_);
        return class_;
    }

    std::string className_;
    Shape shape_;
    mutable const kcos::COSClass* class_ = nullptr;
};

/// A list of `double` or of `bool`, which scripts see as a row.
template <class Element>
class NumberListType final : public BoxedType<std::vector<Element>> {
    static constexpr bool kLogical = std::is_same_v<Element, bool>;

public:
    using BoxedType<std::vector<Element>>::BoxedType;

    bool mayAccept(const kxArray& array) const override {
        const bool dense = kxIsDouble(array) || array.getClassID() == kxClassID::Uint8;
        return (dense || (kLogical && kxIsLogical(array))) && (kxIsVector(array) || kxIsEmpty(array));
    }

    COSValue convert(const kxArray& array) const override {
        // Each element is converted to `Element`, so in a logical list the numbers 0 and 2 become
        // false and true.
        const auto boxAll = [this](auto elements) { return this->box({elements.begin(), elements.end()}); };
        return kxIsDouble(array) ? boxAll(array.doubles()) : boxAll(array.bytes());
    }

    kxArray toKxArray(COSValue value) const override {
        const std::vector<Element>& list = this->valueOf(value);
        // An empty list becomes 0-by-0, not 1-by-0. A column loses its direction: a 3-by-1 input
        // comes back as 1-by-3.
        const std::size_t rows = list.empty() ? 0 : 1;
        if constexpr (kLogical) {
            kxArray array = kxCreateLogicalMatrix(rows, list.size());
            std::copy(list.begin(), list.end(), array.writableBytes().begin());
            return array;
        } else {
            return kxCreateDoubleMatrix(rows, list.size(), list);
        }
    }
};

constexpr const char* kTextListExpectation = "a text or a cell of texts";

bool isTextList(const kxArray& array) {
    return kxIsChar(array) || isNothing(array) || (kxIsCell(array) && std::ranges::all_of(array.cells(), kxIsChar));
}

/// A vector or a set of texts, which scripts see as a cell of one row.
template <class Texts>
class TextListType final : public BoxedType<Texts> {
public:
    explicit TextListType(std::string word) : BoxedType<Texts>(std::move(word), kTextListExpectation) {}

    bool mayAccept(const kxArray& array) const override { return isTextList(array); }

    COSValue convert(const kxArray& array) const override {
        std::vector<std::u16string> texts = toTextList(array);
        // The texts are moved, not copied. A set also sorts them and drops repeats, so 'b', 'a',
        // 'b' comes back as 'a', 'b'.
        return this->box(Texts(std::move_iterator(texts.begin()), std::move_iterator(texts.end())));
    }

    kxArray toKxArray(COSValue value) const override {
        const Texts& texts = this->valueOf(value);
        kxArray array = kxCreateCellMatrix(texts.empty() ? 0 : 1, texts.size());
        std::ranges::transform(texts, array.writableCells().begin(),
                               [](const std::u16string& text) { return kxCreateString(text); });
        return array;
    }
};

// Leaves the view untouched when the suffix is absent, so several suffixes can be tried in turn on
// the same name.
bool removeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

}  // namespace

COSValue HostType::fromKxArray(const kxArray& array) const {
    if (!mayAccept(array)) fail(InvalidValue(expectation_, describe(array)));
    return convert(array);
}

std::vector<std::u16string> toTextList(const kxArray& array) {
    if (!isTextList(array)) fail(InvalidValue(kTextListExpectation, describe(array)));
    // An empty text is still one text, so '' gives a list of one, whereas `[]` has no elements and
    // gives an empty list.
    if (kxIsChar(array)) return {array.text()};
    std::vector<std::u16string> texts;
    texts.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i) texts.push_back(array.cells()[i].text());
    return texts;
}

std::vector<std::unique_ptr<HostType>> makeBuiltInTypes() {
    std::vector<std::unique_ptr<HostType>> types;
    types.push_back(std::make_unique<LogicalType>());
    types.push_back(std::make_unique<DoubleType>());
    types.push_back(std::make_unique<IntegerType<std::int32_t>>("int32 scalar"));
    types.push_back(std::make_unique<IntegerType<std::uint32_t>>("uint32 scalar"));
    types.push_back(std::make_unique<IntegerType<std::uint64_t>>("uint64 scalar"));
    types.push_back(std::make_unique<UnicodeStringType>());
    types.push_back(std::make_unique<AsciiStringType>());
    types.push_back(std::make_unique<AnyType>("any", "anything"));
    types.push_back(std::make_unique<NumberListType<double>>("Velorin numeric vector", "a row or column of numbers"));
    types.push_back(std::make_unique<NumberListType<bool>>("Velorin logical vector", "a row or column of logicals"));
    types.push_back(std::make_unique<TextListType<std::vector<std::u16string>>>("Velorin string or char vector"));
    types.push_back(std::make_unique<TextListType<std::set<std::u16string>>>("Velorin string or char set"));
    return types;
}

std::unique_ptr<HostType> makeClassType(std::string_view word) {
    std::string_view name = word;
    // For "pkg.Item vector" the first test fails and changes nothing, the second cuts the suffix,
    // and `name` is left as "pkg.Item".
    const Shape shape = removeSuffix(name, " scalar")   ? Shape::Scalar
                        : removeSuffix(name, " vector") ? Shape::Vector
                                                        : Shape::Any;
    // A deployed runtime names classes that it never registers, so a known package is enough.
    const std::size_t dot = name.rfind('.');
    // The part before the last dot must be a known package. A blank left in the name means that
    // the word has some other ending, so it is not taken for a class on the strength of its
    // package.
    const bool inPackage = dot != std::string_view::npos && name.find(' ') == std::string_view::npos &&
                           kcos::COSPackage::findPackage(name.substr(0, dot));
    if (!inPackage && !kcos::COSClass::findClass(name)) return nullptr;
    return std::make_unique<ClassType>(word, std::string(name), shape);
}

}  // namespace tessal::host

kcos::TypedEnumStringType& kcos::TypedEnumStringType::createCaseInsensitiveInstance(std::string name,
                                                                                    std::string noun) {
    auto type = std::make_unique<tessal::host::EnumerationType>(std::move(name), std::move(noun));
    // The reference is taken before ownership moves to the registry, since `type` is null
    // afterwards. The object itself stays where it is, so the caller can go on to add the choices
    // through it.
    TypedEnumStringType& enumeration = *type;
    tessal::host::addHostType(std::move(type));
    return enumeration;
}
