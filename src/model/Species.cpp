/*
 * Checks the name, value and units of a species, and deletes it, copies it or moves it between
 * compartments as undoable edits. A copy into a model ends in the compartment path, which settles
 * the name before the species is added. A move settles its final name first and then renames and
 * relinks within one transaction; moveNodeHelper is the part that undo shares with it.
 */
#include "model/Species.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Checks.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/ModelMessages.h"
#include "model/Placement.h"
#include "reactions/Reaction.h"
#include "toolbox/UnitManager.h"

namespace qelcos {

namespace {

using QWUnits::Quantity;

constexpr std::array validUnits{
    Quantity::Mass,          Quantity::Amount,         Quantity::AmountOverLength, Quantity::AmountOverLength2,
    Quantity::Concentration, Quantity::MassOverLength, Quantity::MassOverLength2,  Quantity::Density};

// A species in no model goes by its plain name.
bool needsQualifier(const Species& species) {
    const Model* model = species.getModel();
    return model && model->isMulticompartment();
}

}  // namespace

Species::Species() : QuantityComponent({}, 0.0, /*constant=*/false, /*boundaryCondition=*/false) {}

const std::u16string& Species::getChargeUnits() const {
    // The getter returns a reference, so a species without charge units needs an empty string that
    // outlives the call. setChargeUnits stores null for empty units, which leads here.
    static const std::u16string none;
    return chargeUnits_ ? *chargeUnits_ : none;
}

void Species::setChargeUnits(std::u16string units) {
    if (units.empty()) {
        chargeUnits_.reset();
    } else {
        chargeUnits_ = std::make_unique<std::u16string>(std::move(units));
    }
}

// Checks and names

void Species::validateNameStatic(const std::u16string& name) {
    if (!canStandInEquation(name)) {
        qelError("Velorin:ADDSPECIES_INVALIDNAME", bmodel::ZB_ADDSPECIES_INVALIDNAME_RESERVED_CHARS(name));
    }
}

void Species::verifyValueStatic(double value) {
    // NaN is not less than 0, so the comparison alone would let it through. Zero is accepted.
    if (!std::isfinite(value) || value < 0) {
        qelError("Velorin:SPECIES_INVALID_INITIALAMOUNT", bmodel::ZB_SPECIES_INVALID_INITIALAMOUNT(value));
    }
}

void Species::verifyUnitsStatic(const std::u16string& units) {
    if (units.empty()) return;
    const Quantity quantity = QWUnits::UnitManager::Instance().getQuantityIdxFromCompositionString(units);
    if (std::ranges::find(validUnits, quantity) == validUnits.end()) {
        qelError("Velorin:InvalidSpeciesInitAmtUnits", bmodel::ZB_INVALID_SPECIES_INIT_AMT_UNITS(units));
    }
}

std::vector<bool> Species::isValidUnits(std::vector<std::u16string> units) {
    // Gives false where verifyUnitsStatic raises. An empty string passes, since having no units is
    // allowed.
    return eachPasses(units, verifyUnitsStatic);
}

// The cast is unchecked and relies on the parent being a compartment. The result is null for a
// species without a parent.
Compartment* Species::getCompartment() const { return static_cast<Compartment*>(getParent()); }

std::u16string Species::getPartiallyQualifiedName() const {
    return needsQualifier(*this) ? getQualifiedKey() : bracketNameIfNotValidIdentifier(getName());
}

std::u16string Species::getDisplayQualifiedName() const {
    if (needsQualifier(*this)) return QuantityComponent::getDisplayQualifiedName();
    // Only a dot brings brackets here, as in [a.b], since it would read like a qualifier.
    // getPartiallyQualifiedName brackets each name that is not a valid identifier.
    return getName().find(u'.') == std::u16string::npos ? getName() : u'[' + getName() + u']';
}

// Deleting

const Reaction* Species::findReactionUsing() const {
    for (const SymbolTableListener* listener : getListeners()) {
        const auto* reaction = dynamic_cast<const Reaction*>(listener);
        // Listeners can be of other kinds, and a reaction may listen without using the species, so
        // both are tested.
        if (reaction && reaction->isComponentUsedInReaction(this)) return reaction;
    }
    return nullptr;
}

bool Species::isOkToDestroy() {
    const Reaction* reaction = findReactionUsing();
    // Use in a reaction is tested first, and the warning names the first such reaction found.
    // Without one, a species in no symbol table can go at once.
    if (!reaction) return !getSymbolTable() || getSymbolTable()->deleteKeepsCalls(*this);
    kxWarningMsgId("Velorin:DELETE_SPECIES_BEING_USED",
                   bmodel::ZB_DELETE_SPECIES_BEING_USED(getName(), describe(*reaction)));
    return false;
}

void Species::handleDelete() {
    // A species without a parent is in no compartment's list, so there is no place to which undo
    // could restore it.
    if (!getParent()) return QuantityComponent::handleDelete();
    deleteUndoably(
        *this, getCompartment()->getSpeciesContainer(),
        [parent = ObjectRef(*getCompartment())](Species& restored) { parent->addSpeciesHelper(&restored); },
        u"Restore deleted species");
}

void Species::cleanupOnRemoveFromTree() { withdrawFromModel(*this); }

// Copying

void Species::initializeOnCopyToCompartment(Compartment& target) {
    initializeOnCopyToCompartmentWithOption(target, u"strict");
}

void Species::initializeOnCopyToCompartmentWithOption(Compartment& target, std::u16string option) {
    settleCopyName(*this, target, option);
    addUndoably(target, target.getSpeciesContainer(), *this, u"Delete copied species");
}

void Species::initializeOnCopyToModel(Model& model) { initializeOnCopyToModelWithOption(model, u"strict"); }

void Species::initializeOnCopyToModelWithOption(Model& model, std::u16string option) {
    // This outer edit also covers a compartment that the next call may add. If the name is then
    // refused, that compartment is taken back too.
    auto edit = openTransaction(model);
    Compartment* target = model.getOrAddSoleCompartment();
    if (!target) {
        qelError("Velorin:MODEL_COPYOBJ_MULTIPLE_COMPARTMENTS",
                 bmodel::ZB_MODEL_COPYOBJ_MULTIPLE_COMPARTMENTS(model.getName(), getName()));
    }
    initializeOnCopyToCompartmentWithOption(*target, std::move(option));
    edit->commit();
}

// Moving

Species* Species::moveToCompartment(Compartment& target) { return moveToCompartmentWithOption(target, u"strict"); }

Species* Species::moveToCompartmentWithOption(Compartment& target, std::u16string option) {
    errorUnlessInSameModel(*this, target);
    // A mistyped option is told even where nothing moves.
    const NameClash clash = parseMoveOrCopyOption(option);
    // Even "force" renames nothing here, as the species would otherwise be given a new name for
    // staying where it is.
    if (&target == getParent()) return this;
    std::u16string finalName = getNameAfterMove(*this, target, clash);
    // A plain name means a species before anything else, so a name that the move has to make up is one that
    // nothing answers to yet: it then takes no one's references over.
    if (clash == NameClash::Force && finalName != getName()) finalName = getSymbolTable()->getUnusedName(getName());

    // The species' qualified name changes, and in the new compartment it may be another's, such as the own
    // parameter of a reaction of the compartment's name. A refused move rolls back with the transaction.
    auto edit = openTransaction(*this);
    // A forced move goes from the old name to an interim one and then to the final one. If "A" is
    // free in the target, it ends as "A" again and both renames are silent; if "A" is taken, it
    // ends under a new name and both may warn.
    const bool endsUnderOldName = clash == NameClash::Force && finalName == getName();
    getSymbolTable()->renameKeepingMeanings(
        *this, finalName,
        [&] {
            withSymbolTableRebuild(*getModel(), u"Species::moveToCompartmentWithOption", [&] {
                // The interim name keeps the species clear of a namesake in the target while it is
                // relinked. A strict move needs none, because getNameAfterMove has already raised
                // if the name was taken.
                if (clash == NameClash::Force) {
                    runInPassing(endsUnderOldName, [&] { renameAsPartOfEdit(getInterimName(*this)); });
                }
                runInPassing(clash == NameClash::Force, [&] {
                    // The table is told while the species still has its old parent, which
                    // moveNodeHelper then replaces.
                    getSymbolTable()->updateForMove(*this, target);
                    moveNodeHelper(target);
                });
                runInPassing(endsUnderOldName, [&] { renameAsPartOfEdit(finalName); });
            });
        },
        &target);
    edit->commit();
    return this;
}

void Species::moveNodeHelper(Compartment& newParent) {
    // Undo calls this function without the rest of the move around it, so it opens an edit of its
    // own.
    auto edit = openTransaction(*this);
    const ObjectRef oldParent(*getCompartment());
    relink(*this, oldParent->getSpeciesContainer(), newParent.getSpeciesContainer(), u"Undo reorder of species move");
    setParent(&newParent);
    // Undo runs the last closure first. If b was moved out of the list a b c, this one gives a c
    // b, and the one that relink pushed then restores a b c.
    edit->push(undoOn(*this, [oldParent](Species& moved) { moved.moveNodeHelper(*oldParent); }),
               u"moveNodeHelper: move parameter back to old parent");
    // The plain name is the same, but the qualified one includes the compartment, so the species
    // has to be filed again once its parent is set.
    getSymbolTable()->renameComponent(*this);
    edit->commit();
}

}  // namespace qelcos
