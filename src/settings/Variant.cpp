/*
 * Holds the rows of a variant, edits them undoably and writes their values into a model.
 * Additions, removals and renames go through changeContent, which announces the change, alters
 * content_ and listening_ alike and records the opposite edit: insertRows and removeRows reverse
 * each other, renameRows reverses itself. While there is a symbol table, both members must keep
 * the same rows at the same positions, because positions found in one are used in the other.
 * setContent instead replaces all rows and listens anew, without pushing an undo step itself.
 */
#include "settings/Variant.h"

#include <algorithm>
#include <boost/optional.hpp>
#include <cmath>

#include "changes/TransactionLambdaFactory.h"
#include "core/EventRecords.h"
#include "core/PropertyUsageMap.h"
#include "core/QuantityComponent.h"
#include "core/SymbolTable.h"
#include "host/Text.h"
#include "model/Model.h"
#include "settings/SettingsMessages.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

ModelComponent* resolveRow(const VariantQuad& row, const SymbolTable& table) {
    return table.resolve(row.name, SymbolTable::getScopeForType(row.getComponentType()), true);
}

void errorForInvalidComponentAndProperty(const VariantQuad& row) {
    if (!row.isTypeSupported()) {
        qelError("Velorin:VariantComponentTypeNotSupported", bmodel::ZB_PATCH_COMPONENT_TYPE_NOT_SUPPORTED(row.type));
    }
    // A supported type has a value property, so getValueProperty() cannot be null in the message
    // below.
    if (!row.isPropertyValid()) {
        qelError("Velorin:PatchInvalidProperty",
                 bmodel::ZB_PATCH_INVALID_PROPERTY(row.property, getCompStringTypeFromEnum(row.getComponentType()),
                                                   row.getValueProperty()));
    }
}

/// The quantity that committing the row changes. Raises if the row cannot be committed.
QuantityComponent* checkedTarget(const VariantQuad& row, const Model& model) {
    errorForInvalidComponentAndProperty(row);
    if (row.name.empty()) qelError("Velorin:MalformedVariantName", bmodel::ZB_MALFORMED_PATCH_NAME());
    ModelComponent* target = resolveRow(row, *model.getSymbolTable());
    if (!target) {
        qelError("Velorin:VariantCommitComponentDoesNotExist",
                 bmodel::ZB_PATCH_COMMIT_COMPONENT_DOES_NOT_EXIST(row.name));
    }
    // An empty value is refused whatever its class, because commit reads an element from it with
    // kxGetScalar.
    if (kxIsEmpty(row.value) || !(kxIsNumeric(row.value) || kxIsLogical(row.value))) {
        qelError("Velorin:MalformedVariantValue", bmodel::ZB_INVALID_VALUE_IN_CONTENT(row.name));
    }
    // The cast is unchecked. It relies on the type having passed as species, compartment or
    // parameter, and on the lookup having kept to that type's scope.
    return static_cast<QuantityComponent*>(target);
}

}  // namespace

void Variant::setContent(VariantQuads content) {
    content_ = std::move(content);
    resolveAndListen();
}

void Variant::setNameAndContent(std::u16string name, const VariantQuads& content) {
    setName(std::move(name));
    setContent(content);
}

void Variant::addContent(const VariantQuads& rows) {
    // These are the positions the rows will have once added: with 3 rows present and 2 to add, {3,
    // 4}.
    Positions positions;
    while (positions.size() < rows.size()) positions.insert(positions.end(), content_.size() + positions.size());
    insertRows(std::move(positions), rows, u"Undo Variant.addcontent");
}

void Variant::removeContent(const VariantQuads& rows) {
    removeRows(content_.find(rows), u"Undo Variant.rmcontent (cell syntax)");
}

void Variant::removeContentByIndex(std::vector<double> positions) {
    // Every position is checked before a row goes, so a bad one leaves the content as it was. The
    // set folds repeats: 2 and 2.2 both mean row 1, which goes once.
    Positions rows;
    for (double position : positions) {
        const double row = std::round(position - 1);
        // The test is negated so that NaN, which fails both comparisons, is refused before the
        // cast to an integer. A position of 0.4 rounds to row -1 and is refused too.
        if (!(row >= 0 && row < static_cast<double>(content_.size()))) {
            qelError("Velorin:VariantRemoveInvalidIndicie",
                     bmodel::VariantRemoveInvalidIndicie(position, content_.size()));
        }
        rows.insert(static_cast<std::size_t>(row));
    }
    removeRows(std::move(rows), u"Undo Variant.rmcontent (index syntax)");
}

// `change` must alter the content before it returns the reverse. That reverse calls insertRows,
// removeRows or renameRows, so undoing comes through here again and records a reverse of its own.
template <class Change>
void Variant::changeContent(const char16_t* description, Change change) {
    auto edit = openTransaction(*this);
    pushPropertyChanged(*this, "Content");
    edit->push(undoOn(*this, change()), description);
    edit->commit();
}

void Variant::insertRows(Positions positions, VariantQuads rows, const char16_t* description) {
    changeContent(description, [&] {
        content_.insert(positions, std::move(rows));
        // This comes second because it reads the names and types of the new rows from content_ at
        // these positions.
        listening_.insert(positions, content_);
        return [description, positions = std::move(positions)](Variant& live) mutable {
            live.removeRows(std::move(positions), description);
        };
    });
}

void Variant::removeRows(Positions positions, const char16_t* description) {
    changeContent(description, [&] {
        VariantQuads rows = content_.remove(positions);
        listening_.erase(positions);
        // The removed rows travel in the action, which moves them out when it runs and so can
        // serve only once.
        return [description, positions = std::move(positions), rows = std::move(rows)](Variant& live) mutable {
            live.insertRows(std::move(positions), std::move(rows), description);
        };
    });
}

// `names` holds one name for each position, in ascending order of position. Without `following`,
// the rows leave the listening and are looked up anew under their new names.
void Variant::renameRows(Positions positions, std::vector<std::u16string> names, bool following) {
    changeContent(u"Undo variant content change due to rename", [&] {
        if (!following) listening_.erase(positions);
        auto name = names.begin();
        // The swap leaves the old name in `names`, ready for the reverse: a row `k1` that is given
        // `k2` leaves `k1` there.
        for (std::size_t row : positions) content_.swapName(row, *name++);
        following ? listening_.followRename(positions, content_) : listening_.insert(positions, content_);
        return [positions = std::move(positions), names = std::move(names)](Variant& live) mutable {
            live.renameRows(std::move(positions), std::move(names));
        };
    });
}

void Variant::commit(Model& model) const {
    std::vector<QuantityComponent*> targets;
    // All rows are checked before the first write, so an error in the last row leaves every
    // quantity untouched.
    for (const auto& row : content_) targets.push_back(checkedTarget(row, model));

    auto edit = openTransaction(model);
    for (std::size_t row = 0; row < targets.size(); ++row) {
        // No value is passed here, so this has to precede setValue, while the quantity still holds
        // the old one. If two rows name the same quantity, the later row's value stands.
        pushPropertyUndo(*targets[row], "Value", u"Undo commiting of variant value");
        targets[row]->setValue(kxGetScalar(content_[row].value));
    }
    edit->commit();
}

std::vector<ModelComponent*> Variant::resolve(const Model* model) const {
    if (!model) qelError("Velorin:VariantMethodNeedsModel", bmodel::ZB_PATCH_METHOD_NEEDS_MODEL("resolve"));
    // For its own model the listening already keeps the answers up to date; another model takes a
    // lookup for each row.
    if (model == getModel()) return listening_.getComponents();
    std::vector<ModelComponent*> components;
    for (const auto& row : content_) {
        if (row.getComponentType() != bcomptype::Unknown) {
            components.push_back(resolveRow(row, *model->getSymbolTable()));
        }
    }
    return components;
}

kxArray Variant::validateContent() const {
    kxArray report = kxCreateLogicalMatrix(4, content_.size());
    const auto flags = report.writableBytes();
    // Each row writes its four flags in a run, which fills one column: those of the second row
    // start at byte 4.
    auto next = flags.begin();
    for (const auto& row : content_) {
        for (bool flag :
             {row.isTypeSupported(), true, row.isPropertyValid(), kxIsNumeric(row.value) && kxIsScalar(row.value)}) {
            *next++ = flag;
        }
    }
    return std::ranges::count(flags, 0) == 0 ? kxArray() : report;
}

void Variant::verify(Model& model) {
    model.verifyWithConfigSetVariantsAndDoses(nullptr, std::vector{this}, boost::none);
}

void Variant::verifyWithConfigSet(Model& model, ConfigurationSet& configSet) {
    model.verifyWithConfigSetVariantsAndDoses(&configSet, std::vector{this}, boost::none);
}

void Variant::recordUsages(PropertyUsageMap& usages, const ModelComponent& used) const {
    const auto& table = used.getSymbolTable();
    if (!table) return;
    const std::u16string type = fl::i18n::to_ustring(used.getType());
    const auto record = [&](std::size_t row) {
        if (content_[row].type == type && resolveRow(content_[row], *table) == &used) {
            usages.add(*this, u"Content", content_.getRow(row));
        }
    };
    // In its own model the index narrows the search to the rows that name the component. The
    // listening knows nothing of another table, so there every row is tried.
    if (table == getSymbolTable()) {
        for (std::size_t row : listening_.getRowsNaming(used)) record(row);
    } else {
        for (std::size_t row = 0; row < content_.size(); ++row) record(row);
    }
}

void Variant::validateNameStatic(const std::u16string& name) {
    if (name.empty()) qelError("Velorin:VariantMustHaveName", bmodel::ZB_PATCH_MUST_HAVE_NAME());
}

void Variant::initializeOnCopy(Model& model) {
    // This goes first so that a name already taken raises before the model receives the copy.
    model.getSymbolTable()->errorIfDuplicateName(getName(), getEnumType(), &model);
    model.addVariantHelper(this);
}

void Variant::handleDelete() {
    auto* model = static_cast<Model*>(getParent());
    if (!model) return ModelComponent::handleDelete();
    deleteUndoably(
        *this, model->getVariantContainer(), [model](Variant& variant) { model->addVariantHelper(&variant); },
        u"Restore deleted variant");
}

// Outside a model there is no table: the listening then knows no rows, and its insert and erase do
// nothing until a restart brings a table.
void Variant::resolveAndListen() { listening_.restart(getSymbolTable().get(), content_); }

void Variant::namesChanged(const ModelComponent& component, std::initializer_list<std::u16string> keys) {
    listening_.update(component, keys);
}

// Rows are found by the two keys under which the newcomer can be named. Those for which
// lostMeaning returns a former component are rewritten to that component's qualified key, so they
// go on naming it.
void Variant::keepMeanings(const ModelComponent& newcomer) {
    Positions rows;
    std::vector<std::u16string> names;
    Positions candidates = listening_.getRowsUsing(bracketNameIfNotValidIdentifier(newcomer.getName()));
    candidates.merge(listening_.getRowsUsing(newcomer.getQualifiedKey()));
    for (std::size_t row : candidates) {
        const auto scope = SymbolTable::getScopeForType(content_[row].getComponentType());
        if (const ModelComponent* former =
                lostMeaning(content_[row].name, listening_.getComponent(row), newcomer, scope)) {
            // Candidates come in ascending order, so `rows` and `names` stay paired as renameRows
            // expects.
            rows.insert(rows.end(), row);
            names.push_back(former->getQualifiedKey());
        }
    }
    // The test avoids an announced edit and an undo step that would change nothing.
    if (!rows.empty()) renameRows(std::move(rows), std::move(names));
}

void Variant::sendExpressionStatusEvent() { pushRecord<EventDispatcher::VariantStatus>(*this); }

void Variant::updateComponentNameOrPQN(const ModelComponent& component, const std::u16string& newName,
                                       const std::u16string& newQualifiedName) {
    // One answer serves all rows: if another component already has the new name, no row may use it
    // unqualified. With `k1` renamed to `k2` in `r1`, a row `k1` can become `k2` when that is
    // free, else `r1.k2`.
    const bool isFree = getSymbolTable()->getComponentsForName(newName, this).empty();
    const auto scope = SymbolTable::getScopeForType(component.getEnumType());
    Positions rows = listening_.getRowsNaming(component);
    std::vector<std::u16string> names;
    for (std::size_t row : rows) {
        const bool staysPlain = isFree && canStayPlain(content_[row].name, component, newName, scope);
        names.push_back(staysPlain ? newName : newQualifiedName);
    }
    // The rows are known to name this component, so they are refiled without a lookup. The reverse
    // runs without `following` and does look them up.
    renameRows(std::move(rows), std::move(names), true);
}

}  // namespace qelcos
