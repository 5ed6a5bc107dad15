/*
 * Describes the built-in quantities, units and prefixes as compile-time tables that are only data.
 * The three row types don't point at each other: a composition or a typical unit refers to a unit
 * by its text name, so a reader must parse that text and look each word up. Following the
 * compositions from any unit row ends at base units, which are composed of themselves. Position
 * carries meaning only for the quantities, where the row index is the value of the enumerator.
 */
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

namespace QWUnits::tables {

// A new quantity needs its row at the same position as its enumerator, or every later quantity
// gets its neighbour's name and unit.
struct QuantityRow {
    std::u16string_view name;
    // A composition, not always a single name. The word "dimensionless" has no row in `kUnits`, so
    // a lookup there doesn't find it.
    std::u16string_view typicalUnit;
};

/// In the order of `Quantity`. The typical units of the first seven are the base units.
// clang-format off
inline constexpr QuantityRow kQuantities[] = {
    {u"mass", u"gram"},
    {u"amount", u"mole"},
    {u"length", u"meter"},
    {u"time", u"second"},
    {u"temperature", u"kelvin"},
    {u"current", u"ampere"},
    {u"luminous_intensity", u"candela"},
    {u"area", u"meter^2"},
    {u"volume", u"meter^3"},
    {u"energy", u"joule"},
    {u"velocity", u"meter/second"},
    {u"acceleration", u"meter/second^2"},
    {u"pressure", u"pascal"},
    {u"power", u"watt"},
    {u"concentration", u"mole/liter"},
    {u"density", u"gram/liter"},
    {u"frequency", u"hertz"},
    {u"force", u"newton"},
    {u"charge", u"coulomb"},
    {u"potential", u"volt"},
    {u"capacitance", u"farad"},
    {u"resistance", u"ohm"},
    {u"conductance", u"siemens"},
    {u"magnetic_flux", u"weber"},
    {u"magnetic_flux_density", u"tesla"},
    {u"inductance", u"henry"},
    {u"absorbed_dose", u"gray"},
    {u"catalytic_activity", u"katal"},
    {u"one_over_amount_time", u"1/(mole*second)"},
    {u"one_over_amount_amount_time", u"1/(mole^2*second)"},
    {u"mass_over_time", u"gram/second"},
    {u"concentration_over_time", u"molarity/second"},
    {u"amount_over_length", u"mole/meter"},
    {u"amount_over_length2", u"mole/meter^2"},
    {u"mass_over_length", u"gram/meter"},
    {u"mass_over_length2", u"gram/meter^2"},
    {u"dimensionless", u"dimensionless"},
};

struct UnitRow {
    std::u16string_view name;
    // How many of the composition make one of this unit. A quart is 0.25 gallon, a gallon
    // 3.785411784 liter and a liter 0.001 meter^3, so a quart is 0.000946352946 meter^3.
    double multiplier;
    // May name a unit of a later row, as "pascal" does with "newton", so one pass from top to
    // bottom can't resolve the table.
    std::u16string_view composition;
};

// Molecules in one mole; "molecule" takes the reciprocal as its multiplier, and "item" gets it
// through "molecule".
inline constexpr double kAvogadro = 6.02214076e23;

/// The customary units are those of the United States. No composition has a prefix: a user's unit may take a name
/// like "kilogram", and must not change these.
inline constexpr UnitRow kUnits[] = {
    {u"carat", 0.2, u"gram"},
    {u"gram", 1, u"gram"},
    {u"ounce", 28.349523125, u"gram"},
    {u"pound", 453.59237, u"gram"},
    {u"ton", 2000, u"pound"},
    {u"item", 1, u"molecule"},
    {u"molecule", 1 / kAvogadro, u"mole"},
    {u"mole", 1, u"mole"},
    {u"meter", 1, u"meter"},
    {u"metre", 1, u"meter"},
    {u"inch", 0.0254, u"meter"},
    {u"foot", 0.3048, u"meter"},
    {u"yard", 0.9144, u"meter"},
    {u"mile", 1609.344, u"meter"},
    {u"second", 1, u"second"},
    {u"minute", 60, u"second"},
    {u"hour", 3600, u"second"},
    {u"day", 86400, u"second"},
    {u"year", 365.25, u"day"},
    {u"kelvin", 1, u"kelvin"},
    {u"ampere", 1, u"ampere"},
    {u"biot", 10, u"ampere"},
    {u"candela", 1, u"candela"},
    {u"candle", 1, u"candela"},
    {u"acre", 4046.8564224, u"meter^2"},
    {u"ares", 100, u"meter^2"},
    {u"liter", 0.001, u"meter^3"},
    {u"litre", 1, u"liter"},
    {u"gallon", 3.785411784, u"liter"},
    {u"quart", 0.25, u"gallon"},
    {u"pint", 0.125, u"gallon"},
    {u"pascal", 1, u"newton/meter^2"},
    {u"watt", 1, u"joule/second"},
    {u"molarity", 1, u"mole/liter"},
    {u"becquerel", 1, u"1/second"},
    {u"hertz", 1, u"1/second"},
    {u"newton", 1000, u"gram*meter/second^2"},
    {u"dyne", 1e-5, u"newton"},
    {u"pound_force", 4.4482216152605, u"newton"},
    {u"coulomb", 1, u"ampere*second"},
    {u"volt", 1, u"watt/ampere"},
    {u"farad", 1, u"coulomb/volt"},
    {u"ohm", 1, u"volt/ampere"},
    {u"siemens", 1, u"ampere/volt"},
    {u"joule", 1, u"newton*meter"},
    {u"calorie", 4.184, u"joule"},
    {u"weber", 1, u"volt*second"},
    {u"tesla", 1, u"weber/meter^2"},
    {u"henry", 1, u"weber/ampere"},
    {u"gray", 0.001, u"joule/gram"},
    {u"sievert", 1, u"gray"},
    {u"katal", 1, u"mole/second"},
};

struct PrefixRow {
    std::u16string_view name;
    // Case matters: "M" is mega and "m" milli, "D" is deka and "d" deci.
    std::u16string_view symbol;
    // The power of ten, not the factor: -3 for milli means 0.001.
    int exponent;
};

/// The symbol of "deka" is one letter, as every other symbol is.
inline constexpr PrefixRow kPrefixes[] = {
    {u"none", u"", 0},      {u"tera", u"T", 12},   {u"giga", u"G", 9},    {u"mega", u"M", 6},     {u"kilo", u"k", 3},
    {u"hecto", u"h", 2},    {u"deka", u"D", 1},    {u"deci", u"d", -1},   {u"centi", u"c", -2},   {u"milli", u"m", -3},
    {u"micro", u"u", -6},   {u"nano", u"n", -9},   {u"pico", u"p", -12},  {u"femto", u"f", -15},
};

/// The exponents of ten that prefixes stand for, each once and in ascending order.
inline constexpr std::array kPrefixExponents{-15, -12, -9, -6, -3, -2, -1, 0, 1, 2, 3, 6, 9, 12};
// Equal neighbours fail as well as descending ones, so a repeated exponent stops the build.
// `kPrefixes` isn't consulted: a prefix with a new exponent needs an entry in both.
static_assert(std::ranges::adjacent_find(kPrefixExponents, std::greater_equal()) == kPrefixExponents.end());
// clang-format on

}  // namespace QWUnits::tables
