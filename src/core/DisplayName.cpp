#include "core/DisplayName.h"

#include <boost/fusion/include/std_pair.hpp>
#include <boost/spirit/include/qi_char.hpp>
#include <boost/spirit/include/qi_nonterminal.hpp>
#include <boost/spirit/include/qi_operator.hpp>
#include <boost/spirit/include/qi_parse.hpp>
#include <utility>

namespace qelcos {
namespace {

namespace qi = boost::spirit::qi;

/// It works on UTF-16 units, widened one by one for Spirit: no half of a pair is a bracket or a dot.
struct Grammar {
    using Parts = std::pair<std::wstring, std::wstring>;
    template <class Value>
    using Rule = qi::rule<std::wstring::const_iterator, Value()>;

    Rule<std::wstring> content, bracketed, plainPart, part, singleName;
    Rule<Parts> qualifiedName;

    Grammar() {
        using qi::standard_wide::char_;
        content = +~char_(L"[]");
        bracketed = L'[' >> content >> L']';
        plainPart = +~char_(L"[].");
        part = plainPart | bracketed;
        qualifiedName = part >> L'.' >> part;
        singleName = content | bracketed;
    }
};

/// The rule's value if it matches the whole text, else an empty one.
template <class Value>
Value matchWhole(const std::wstring& text, const Grammar::Rule<Value>& rule) {
    Value value;
    auto position = text.begin();
    return qi::parse(position, text.end(), rule, value) && position == text.end() ? value : Value();
}

std::u16string narrowed(const std::wstring& text) { return {text.begin(), text.end()}; }

}  // namespace

ParsedDisplayName parseDisplayName(std::u16string_view text) {
    if (text.find_first_of(u"[].") == text.npos) return {{}, {}, std::u16string(text)};

    static const Grammar grammar;
    const std::wstring wide(text.begin(), text.end());
    const auto [qualifier, name] = matchWhole<Grammar::Parts>(wide, grammar.qualifiedName);
    return {narrowed(qualifier), narrowed(name), narrowed(matchWhole<std::wstring>(wide, grammar.singleName))};
}

}  // namespace qelcos
