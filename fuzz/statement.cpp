/*
 * Splits the first line of the input into statements and checks that no byte is lost, then that
 * the text of a parsed function handle parses back to the same text.
 */
#include <optional>

#include "Fuzz.h"
#include "tessal/Lexer.h"
#include "tessal/Parser.h"

namespace fuzz {

void check(std::string_view input) {
    using namespace tessal::command;
    using Handle = std::shared_ptr<const Lambda>;
    std::string_view line = input.substr(0, input.find('\n'));
    while (!line.empty()) {
        const std::string_view before = line;
        const StatementText text = takeStatement(line);
        // `takeStatement` shortens `line`, so the copy in `before` is what the source, `quiet` and
        // the rest must add up to.
        require(before.starts_with(text.source) && before.size() == text.source.size() + text.quiet + line.size(),
                "splitting a line loses nothing");

        std::optional<Statement> statement;
        if (!accepts([&] { statement = parseStatement(text.source); }) || !statement) continue;
        if (const auto* handle = std::get_if<Handle>(&statement->value().node)) {
            require(std::get<Handle>(parseExpression((*handle)->text).node)->text == (*handle)->text,
                    "the text of a function handle reads back");
        }
    }
}

}  // namespace fuzz
