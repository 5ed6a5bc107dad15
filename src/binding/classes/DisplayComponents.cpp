/*
 * Turns model parts, library entries, libraries and the root into console text by choosing, for
 * each class, the getters whose results become labelled rows or table columns. The helpers in the
 * unnamed namespace work out what a single getter does not give, such as totals over reactions or
 * the library that an entry belongs to. Layout and output are left to printLabelValueRows and
 * printTable. No state is kept between calls. The pointers in the lists are dereferenced as they
 * come, so none of them may be null.
 */
#include "binding/classes/DisplayPrinters.h"
#include "binding/classes/DisplayText.h"
#include "library/Library.h"
#include "library/Root.h"
#include "library/UnitPrefixWrapper.h"
#include "library/UnitWrapper.h"
#include "model/Compartment.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "model/Species.h"
#include "reactions/AbstractKineticLaw.h"
#include "reactions/Event.h"
#include "reactions/KineticLaw.h"
#include "reactions/Observable.h"
#include "reactions/Reaction.h"
#include "reactions/Rule.h"
#include "settings/Dose.h"

namespace qelcos {
namespace {

// Values start after the margin, the indent and the label width, here 3 + 2 + 19 = 24 characters.
// A label must stay shorter than labelWidth, because padded does not cut it and a longer one would
// push its value out of line.
constexpr LabelLayout kComponentLayout{.indent = 2, .labelWidth = 19};
// The longest label, "Builtin Abstract Kinetic Laws:", has 30 characters, which leaves 4 blanks
// before the value.
constexpr LabelLayout kRootLayout{.indent = 1, .labelWidth = 34};
constexpr LabelLayout kLibraryLayout{.indent = 1, .labelWidth = 26};

// A null component gives an empty text, so a part without a parent or owner still fills its cell
// or row.
std::u16string nameOrNothing(const ModelComponent* component) { return component ? component->getName() : u""; }

// A free function taking the base class, so that a Column can call it with any kind of component
// just as it calls a getter.
std::u16string parentName(const ModelComponent& component) { return nameOrNothing(component.getParent()); }

// Finds the origin by comparing the address of the parent with the two libraries of the root. The
// null test comes first so that an entry without a parent is reported as such. A parent that is
// neither library gives an empty cell.
const char16_t* libraryOriginText(const ModelComponent& entry) {
    const Root& root = *Root::getInstance();
    const ModelComponent* parent = entry.getParent();
    if (!parent) return u"NotInLibrary";
    if (parent == root.getBuiltinLibrary()) return u"BuiltIn";
    return parent == root.getUserLibrary() ? u"UserDefined" : u"";
}

// Tests for one type only: any dose that is not a ScheduleDose is shown as "repeat", so a further
// kind of dose would need its own case here.
const char16_t* doseKind(const Dose& dose) {
    return dose.getEnumType() == bcomptype::ScheduleDose ? u"schedule" : u"repeat";
}

// Adds the parameters held by kinetic laws to those of the model itself. With 3 parameters in the
// model and two reactions, one whose law holds 2 and one without a law, the result is 5.
std::size_t countParameters(const Model& model) {
    std::size_t count = model.getParameters().size();
    for (const Reaction* reaction : model.getReactions()) {
        if (const KineticLaw* law = reaction->getKineticLaw()) count += law->getParameters().size();
    }
    return count;
}

// Walks the same list that gives the "Compartments:" row of the summary, so both numbers cover the
// same compartments.
std::size_t countSpecies(const Model& model) {
    std::size_t count = 0;
    for (const Compartment* compartment : model.getAllCompartments()) count += compartment->getSpecies().size();
    return count;
}

void displayModelSummary(const Model& model) {
    // The blank after the name is part of the output that scripts compare, so it has to stay.
    printSectionTitle(u"Velorin Model - " + model.getName() + u' ');
    printLine(u"Model Components:");
    // The sizes reach LabelledValue as integers and are therefore written in full, not rounded to
    // six digits like a double.
    printLabelValueRows(kComponentLayout, {
                                              {u"Compartments:", model.getAllCompartments().size()},
                                              {u"Events:", model.getEvents().size()},
                                              {u"Parameters:", countParameters(model)},
                                              {u"Reactions:", model.getReactions().size()},
                                              {u"Rules:", model.getRules().size()},
                                              {u"Species:", countSpecies(model)},
                                              {u"Observables:", model.getObservables().size()},
                                          });
}

void displayCompartmentSummary(const Compartment& compartment) {
    printSectionTitle(u"Velorin Compartment - " + compartment.getName() + u' ');
    printLine(u"Compartment Components:");
    // The value goes through formatLikeStream directly, not through toDisplayText. The two differ
    // only for a value that is not a number, which does not get the fixed spelling "NaN" here.
    printLabelValueRows(kComponentLayout, {
                                              {u"Value:", formatLikeStream(compartment.getValue())},
                                              {u"Units:", compartment.getUnits()},
                                              {u"Compartments:", compartment.getCompartments().size()},
                                              {u"Constant:", compartment.getConstantValue()},
                                              {u"Owner:", nameOrNothing(compartment.getOwner())},
                                              {u"Species:", compartment.getSpecies().size()},
                                          });
}

// Works for any class with these three getters. The list fixes Quantity, and the member pointers
// are then called on each object through Column.
template <class Quantity>
void printQuantities(std::u16string_view title, const std::vector<Quantity*>& quantities) {
    printTable(title, quantities,
               {
                   {u"Name:", &Quantity::getName},
                   {u"Value:", &Quantity::getValue},
                   {u"Units:", &Quantity::getUnits},
               });
}

}  // namespace

// Only a list of exactly one takes the summary. An empty list goes on to the table, which then
// consists of the title and the header line.
void displayModelArray(const std::vector<Model*>& models) {
    if (models.size() == 1) return displayModelSummary(*models.front());
    printTable(u"Velorin Model Array", models, {{u"Name:", &Model::getName}});
}

// Follows the same rule as displayModelArray: one compartment is shown in detail, and none or
// several as a table.
void displayCompartmentArray(const std::vector<Compartment*>& compartments) {
    if (compartments.size() == 1) return displayCompartmentSummary(*compartments.front());
    printQuantities(u"Velorin Compartment Array", compartments);
}

// Has its own columns instead of using printQuantities, because species are listed with the name
// of their parent in front. That cell is empty for a species without a parent.
void displaySpeciesArray(const std::vector<Species*>& species) {
    printTable(u"Velorin Species Array", species,
               {
                   {u"Compartment:", parentName},
                   {u"Name:", &Species::getName},
                   {u"Value:", &Species::getValue},
                   {u"Units:", &Species::getUnits},
               });
}

void displayParameterArray(const std::vector<Parameter*>& parameters) {
    printQuantities(u"Velorin Parameter Array", parameters);
}

void displayObservableArray(const std::vector<Observable*>& observables) {
    printTable(u"Velorin Observable Array", observables,
               {
                   {u"Name:", &Observable::getName},
                   {u"Expression:", &Observable::getExpressionString},
                   {u"Active:", &Observable::getActive},
                   {u"Units:", &Observable::getUnits},
               });
}

void displayRuleArray(const std::vector<Rule*>& rules) {
    printTable(u"Velorin Rule Array", rules, {{u"RuleType:", &Rule::getRuleType}, {u"Rule:", &Rule::getRule}});
}

void displayReactionArray(const std::vector<Reaction*>& reactions) {
    printTable(u"Velorin Reaction Array", reactions, {{u"Reaction:", &Reaction::getReactionString}});
}

void displayKineticLawArray(const std::vector<KineticLaw*>& laws) {
    printTable(u"Velorin Kinetic Law Array", laws, {{u"KineticLawName:", &KineticLaw::getKineticLawName}});
}

// The first column is computed by libraryOriginText, so an entry that has been taken out of its
// library is still listed, as "NotInLibrary".
void displayAbstractKineticLawArray(const std::vector<AbstractKineticLaw*>& laws) {
    printTable(u"Velorin Abstract Kinetic Law Array", laws,
               {
                   {u"Library:", libraryOriginText},
                   {u"Name:", &AbstractKineticLaw::getName},
                   {u"Expression:", &AbstractKineticLaw::getExpression},
               });
}

// Builds its rows by hand because an event can take several lines. The first function shares the
// line of the trigger, and each further one gets a row without an index. Two events with 3
// functions and 1 function give four rows, whose index cells read 1, blank, blank and 2.
void displayEventArray(const std::vector<Event*>& events) {
    std::vector<TableRow> rows;
    for (const Event* event : events) {
        const std::vector<std::u16string> functions = event->getTransitionFunctions();
        // An event without functions still gets its numbered row, with an empty second cell. The
        // test for an empty list must come before front(), which needs an element.
        rows.push_back({.cells = {event->getTrigger(), functions.empty() ? u"" : functions.front()}});
        // Starts at 1 because function 0 already stands beside the trigger.
        for (std::size_t i = 1; i < functions.size(); ++i) {
            rows.push_back({.cells = {u"", functions[i]}, .numbered = false});
        }
    }
    // Uses the overload that takes finished rows, since the other one makes exactly one row for
    // each object.
    printTable(u"Velorin Event Array", {u"Trigger:", u"EventFcns:"}, std::move(rows));
}

void displayDoseArray(const std::vector<Dose*>& doses) {
    printTable(u"Velorin Dose Array", doses, {{u"Name:", &Dose::getName}, {u"Type:", doseKind}});
}

// Units from both libraries can be mixed in one list, and the first column tells them apart.
void displayUnitArray(const std::vector<UnitWrapper*>& units) {
    printTable(u"Velorin Unit Array", units,
               {
                   {u"Library:", libraryOriginText},
                   {u"Name:", &UnitWrapper::getName},
                   {u"Composition:", &UnitWrapper::getComposition},
                   {u"Multiplier:", &UnitWrapper::getMultiplier},
               });
}

void displayUnitPrefixArray(const std::vector<UnitPrefixWrapper*>& prefixes) {
    printTable(u"Velorin Unit Prefix Array", prefixes,
               {
                   {u"Library:", libraryOriginText},
                   {u"Name:", &UnitPrefixWrapper::getName},
                   {u"Exponent:", &UnitPrefixWrapper::getExponent},
               });
}

// Shows only the first entry, and prints nothing at all for an empty list, unlike the tables,
// which still write their header. Both libraries of the root must exist, as they are dereferenced
// before anything is printed.
void displayRootSummary(const std::vector<Root*>& roots) {
    if (roots.empty()) return;
    const Root& root = *roots.front();
    const Library& builtin = *root.getBuiltinLibrary();
    const Library& user = *root.getUserLibrary();
    printSectionTitle(u"Velorin Root Contains:");
    printLabelValueRows(kRootLayout, {
                                         {u"Models:", root.getModels().size()},
                                         {u"Builtin Abstract Kinetic Laws:", builtin.getAbstractKineticLaws().size()},
                                         {u"User Abstract Kinetic Laws:", user.getAbstractKineticLaws().size()},
                                         {u"Builtin Units:", builtin.getUnits().size()},
                                         {u"User Units:", user.getUnits().size()},
                                         {u"Builtin Unit Prefixes:", builtin.getUnitPrefixes().size()},
                                         {u"User Unit Prefixes:", user.getUnitPrefixes().size()},
                                     });
}

// Repeats the title for each library and does not say which library it is, so the order of the
// list is all that tells the blocks apart. An empty list prints nothing.
void displayLibrarySummary(const std::vector<Library*>& libraries) {
    for (const Library* library : libraries) {
        printSectionTitle(u"Velorin Library Contains:");
        printLabelValueRows(kLibraryLayout, {
                                                {u"Abstract Kinetic Laws:", library->getAbstractKineticLaws().size()},
                                                {u"Units:", library->getUnits().size()},
                                                {u"Unit Prefixes:", library->getUnitPrefixes().size()},
                                            });
    }
}

}  // namespace qelcos
