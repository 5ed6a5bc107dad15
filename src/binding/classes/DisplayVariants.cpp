/*
 * Prints one variant with its whole content, or a list of variants with their names and states.
 * Every line is put together from columns of set widths, so it can be written at once without
 * measuring the other rows first. Texts that do not fit their column are shortened by cell, while
 * the index is only padded.
 */
#include "binding/classes/DisplayPrinters.h"
#include "binding/classes/DisplayText.h"
#include "host/Text.h"
#include "settings/Variant.h"
#include "toolbox/STDStringHelpers.h"

namespace qelcos {
namespace {

// Unlike the other tables, those of variants have columns of fixed widths, and the last one is not filled.
constexpr std::size_t kIndexWidth = 8;
// With the widths below, the content columns start 18, 31, 49 and 69 characters after the margin.
constexpr std::size_t kContentIndexWidth = 18;
constexpr std::size_t kTypeWidth = 13;
constexpr std::size_t kNameWidth = 18;
constexpr std::size_t kPropertyWidth = 20;
// A limit for the length of texts and numbers, not a column width, since nothing follows the
// value.
constexpr std::size_t kValueWidth = 12;

// Takes a copy because truncateString changes its argument in place.
std::u16string shortened(std::u16string text, std::size_t limit) {
    STDStringHelpers::truncateString(text, limit);
    return text;
}

/// At least one blank parts it from the next column.
std::u16string cell(const std::u16string& text, std::size_t width) { return padded(shortened(text, width - 1), width); }

// The order of the tests decides the form. Text is shown itself, then a single double, then a
// single logical as "true" or "false". Anything else is described by size and class: a 3 by 1
// array of doubles gives "[3x1] double", and a single int32 gives "[1x1] int32". These
// descriptions are not shortened.
std::u16string valueText(const kxArray& value) {
    const std::string_view className = kxGetClassName(value);
    if (kxIsChar(value)) return shortened(value.text(), kValueWidth);
    if (kxIsScalar(value) && className == "double") return shortened(formatLikeStream(kxGetScalar(value)), kValueWidth);
    if (kxIsScalar(value) && kxIsLogical(value)) return toDisplayText(kxGetScalar(value) != 0);
    return u'[' + toDisplayText(value.rows()) + u'x' + toDisplayText(value.columns()) + u"] " +
           fl::i18n::to_ustring(className);
}

void printContentLine(const std::u16string& index, const std::u16string& type, const std::u16string& name,
                      const std::u16string& property, const std::u16string& value) {
    printLine(padded(index, kContentIndexWidth) + cell(type, kTypeWidth) + cell(name, kNameWidth) +
              cell(property, kPropertyWidth) + value);
}

void printContent(const Variant& variant) {
    printSectionTitle(u"Velorin Variant - " + variant.getName() +
                      (variant.getActive() ? u" (active)" : u" (inactive)"));
    printContentLine(u"ContentIndex:", u"Type:", u"Name:", u"Property:", u"Value:");
    std::size_t number = 0;
    for (const VariantQuad& row : variant.getContent()) {
        printContentLine(toDisplayText(++number), row.type, row.name, row.property, valueText(row.value));
    }
    // An empty variant gets one row of dashes, so the header never stands alone.
    if (variant.getContent().empty()) printContentLine(u"-", u"-", u"-", u"-", u"-");
    printEmptyLine();
}

void printListLine(const std::u16string& index, const std::u16string& name, const std::u16string& active) {
    printLine(padded(index, kIndexWidth) + cell(name, kNameWidth) + active);
}

}  // namespace

// An empty list falls through to the list form and prints only the title, the header and an empty
// line.
void displayVariantArray(const std::vector<Variant*>& variants) {
    if (variants.size() == 1) return printContent(*variants.front());
    printSectionTitle(u"Velorin Variant Array");
    printListLine(u"Index:", u"Name:", u"Active:");
    std::size_t number = 0;
    for (const Variant* variant : variants) {
        printListLine(toDisplayText(++number), variant->getName(), toDisplayText(variant->getActive()));
    }
    printEmptyLine();
}

}  // namespace qelcos
