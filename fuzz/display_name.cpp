/*
 * Checks that parseDisplayName reads a text as a qualifier with a name, as a single name or as
 * neither, and that a qualified reading survives a second parse.
 */
#include "Fuzz.h"
#include "core/DisplayName.h"
#include "host/Text.h"

namespace fuzz {

void check(std::string_view input) {
    using qelcos::parseDisplayName;
    const std::u16string text = fl::i18n::to_ustring(input);
    const auto [qualifier, name, singleName] = parseDisplayName(text);
    const auto bracketed = [](const std::u16string& part) { return u'[' + part + u']'; };

    require(qualifier.empty() == name.empty(), "a qualified name has both parts");
    require((qualifier + name + singleName).find_first_of(u"[]") == text.npos, "no reading has brackets");
    require(singleName.empty() || text == singleName || text == bracketed(singleName), "a single name is the text");
    if (name.empty()) return;
    // Qualifier `a` and name `b` are parsed again as `[a].[b]`, which must leave the single name
    // empty.
    require(parseDisplayName(bracketed(qualifier) + u'.' + bracketed(name)) ==
                qelcos::ParsedDisplayName{qualifier, name, {}},
            "bracketed parts read back");
}

}  // namespace fuzz
