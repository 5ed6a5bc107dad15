/*
 * Gives scripts a map from text to values as a host class. `createInstance` makes an empty native
 * `Map` for an object, `construct` fills it, and the methods and the count property read it. The
 * methods reach the entries through `entriesOf`, which rejects arrays and deleted objects first.
 * Keys and values both come back in the order of the `std::map`, so the two rows line up position
 * by position.
 */
#include <algorithm>
#include <map>

#include "host/COSPropInfo.h"
#include "host/HostClasses.h"
#include "host/HostMessages.h"
#include "host/HostTypes.h"

using kcos::COSValue;

namespace tessal::host {

namespace {

using Entries = std::map<std::u16string, kxArray>;

/// The native side of a "containers.Map": values by text, fixed when it is made.
struct Map {
    kcos::COSInterface* object;
    Entries entries;
};

Entries& entriesOf(const kxArray& map) {
    // The scalar test comes first, because `objects()[0]` needs an element to read.
    if (!kxIsScalar(map)) fail(InvalidValue("one containers.Map", "an array"));
    const kcos::COSInterface& object = *map.objects()[0];
    if (object.isDeleted()) fail(DeletedObject(object.getClass().getName()));
    return static_cast<Map*>(object.getNative())->entries;
}

kxArray construct(Inputs inputs) {
    const std::vector<std::u16string> keys = toTextList(inputs[1]);
    // `inputs[0]` is the object being filled. A char key takes the input after it whole, so a cell
    // given there is stored as a cell; otherwise the cells of `inputs[2]` pair with the keys.
    const Inputs values = kxIsChar(inputs[1]) ? inputs.subspan(2) : inputs[2].cells();
    if (keys.size() != values.size()) fail(KeyValueMismatch(keys.size(), values.size()));
    // The sizes are compared before the first write. A later duplicate replaces the earlier one:
    // keys a, b, a with values 1, 2, 3 leave a = 3 and b = 2, a count of 2.
    for (std::size_t i = 0; i < keys.size(); ++i) entriesOf(inputs[0])[keys[i]] = values[i];
    return {};
}

/// A cell of one row with what `cellFor` gives for each item.
kxArray toRow(const auto& items, auto cellFor) {
    kxArray row = kxCreateCellMatrix(1, items.size());
    std::ranges::transform(items, row.writableCells().begin(), cellFor);
    return row;
}

kxArray allKeys(Inputs inputs) {
    return toRow(entriesOf(inputs[0]), [](const auto& entry) { return kxCreateString(entry.first); });
}

kxArray allValues(Inputs inputs) { return toRow(entriesOf(inputs[0]), &Entries::value_type::second); }

kxArray valuesOfKeys(Inputs inputs) {
    const Entries& entries = entriesOf(inputs[0]);
    // The row follows the request rather than the map's order, and a repeated key repeats its
    // value. One unknown key fails the whole call, where `isKey` answers false for it.
    return toRow(toTextList(inputs[1]), [&](const std::u16string& key) {
        if (!entries.contains(key)) fail(UnknownKey(key));
        return entries.at(key);
    });
}

kxArray isKey(Inputs inputs) {
    const Entries& entries = entriesOf(inputs[0]);
    const std::vector<std::u16string> keys = toTextList(inputs[1]);
    kxArray result = kxCreateLogicalMatrix(1, keys.size());
    std::ranges::transform(keys, result.writableBytes().begin(),
                           [&](const auto& key) { return entries.contains(key); });
    return result;
}

class CountProperty final : public kcos::COSPropInfo {
public:
    const char* getName() const override { return "Count"; }
    const std::string& getTypeWord() const override { return typeWord_; }
    bool isDependent() const override { return true; }
    bool hasSetter() const override { return false; }
    COSValue getValue(kcos::COSInterface& object) const override { return getNativeValue(object.getNative()); }
    COSValue getNativeValue(void* native) const override {
        return COSValue::fromInteger(static_cast<Map*>(native)->entries.size());
    }
    // The count is held as a plain integer, so there is nothing to free.
    void destroyValue(COSValue /*value*/) const noexcept override {}
    void setValue(kcos::COSInterface& /*object*/, COSValue /*value*/) const override {}
    void setNativeValue(void* /*native*/, COSValue /*value*/) const override {}

private:
    std::string typeWord_ = "uint64 scalar";
};

class MapClass final : public kcos::COSClassInfo {
public:
    const char* getName() const override { return "Map"; }

    void defineClass(kcos::COSClassBuilder& builder) const override {
        const std::string& map = builder.getQualifiedClassName();
        builder.addPropertyInfo(std::make_unique<CountProperty>());
        addMethod(builder, "Map", {{"any", "any"}, {map}}, construct);
        addMethod(builder, "keys", {{map}, {"any"}}, allKeys);
        addMethod(builder, "values", {{map}, {"any"}}, allValues);
        addMethod(builder, "values", {{map, "any"}, {"any"}}, valuesOfKeys);
        addMethod(builder, "isKey", {{map, "any"}, {"any"}}, isKey);
    }

    void* createInstance(kcos::COSInterface& object) const override { return new Map{&object, {}}; }

    void destroyInstance(void* native) const override {
        // The map is freed when this scope ends, so the object is invalidated while its native
        // side still exists.
        const std::unique_ptr<Map> map(static_cast<Map*>(native));
        map->object->invalidate();
    }
};

}  // namespace

std::unique_ptr<kcos::COSClassInfo> makeMapClass() { return std::make_unique<MapClass>(); }

}  // namespace tessal::host
