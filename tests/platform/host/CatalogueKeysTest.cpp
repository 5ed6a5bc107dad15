/*
 * Reads the C++ sources from disk and checks that each message key is defined at one place, within
 * a namespace that names a catalogue. A lexer turns a file into tokens; the reader walks them with
 * a stack of open braces, so that it knows the namespace path of each catalogue name and each
 * message. Paths are matched to catalogues only after the last file, since a namespace may get its
 * catalogue in a file read later than its messages. The sources must still lie where they were
 * compiled, as the root comes from __FILE__.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

/// The sources: this file is tests/platform/host/ below them.
const fs::path kRoot = fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path();

// The spelling of a Text lacks the quotes but keeps its backslashes, and a Mark is a single
// character.
struct Token {
    enum Kind { Word, Text, Mark } kind;
    std::string spelling;
    int line;
};

/// The words, string literals and punctuation of a C++ file, without comments, preprocessor lines and
/// character literals. Good enough for declarations; it does not expand macros.
class Lexer {
public:
    explicit Lexer(std::string source) : source_(std::move(source)) {}

    // Uses up the source: a second call would find the position at the end and give nothing, so
    // each file needs a Lexer of its own.
    std::vector<Token> tokens() {
        std::vector<Token> tokens;
        bool lineStart = true;
        while (position_ < source_.size()) {
            const char c = source_[position_];
            // The `continue` below skips the reset of `lineStart`, so a '#' after indentation
            // still opens a directive.
            if (c == '\n') ++line_, lineStart = true;
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++position_;
                continue;
            }
            if (lineStart && c == '#') {
                skipDirective();
            } else if (startsWith("//")) {
                // Stops before the newline, so that the loop counts it and sees that a new line
                // starts.
                skipTo("\n", false);
            } else if (startsWith("/*")) {
                skipTo("*/", true);
            } else if (c == '"' || c == '\'') {
                const int line = line_;
                std::string text = quoted(c);
                // Character literals are read but dropped; otherwise a '{' or '"' in one would
                // upset the count of braces or open a string.
                if (c == '"') tokens.push_back({Token::Text, std::move(text), line});
            } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                tokens.push_back(word());
            } else {
                // One character at a time, so "::" becomes two marks, which the reader of
                // namespaces allows for.
                tokens.push_back({Token::Mark, std::string(1, c), line_});
                ++position_;
            }
            lineStart = false;
        }
        return tokens;
    }

private:
    bool startsWith(std::string_view text) const {
        return std::string_view(source_).substr(position_).starts_with(text);
    }

    /// Moves to `end`, or past it when `pastIt`.
    void skipTo(std::string_view end, bool pastIt) {
        // `find` gives the largest value when `end` is absent; the minimum turns that into the end
        // of the source.
        std::size_t stop = std::min(source_.find(end, position_), source_.size());
        if (pastIt && stop < source_.size()) stop += end.size();
        // The main loop never sees the newlines jumped over here, so they are counted now to keep
        // later places right.
        line_ += static_cast<int>(std::count(source_.begin() + position_, source_.begin() + stop, '\n'));
        position_ = stop;
    }

    // Goes on over lines that end in a backslash, so the braces and names in the body of a long
    // macro give no tokens. The last newline is left to the main loop.
    void skipDirective() {
        while (position_ < source_.size() && (source_[position_] != '\n' || source_[position_ - 1] == '\\')) {
            if (source_[position_++] == '\n') ++line_;
        }
    }

    /// A string or character literal from its opening quote; a raw string when the word before was R.
    std::string quoted(char quote, bool raw = false) {
        ++position_;
        if (raw) {
            // Whatever stands between the quote and '(' must come back before the closing quote.
            // In R"x(a)"b)x" the end is )x" and the text is a)"b.
            const std::size_t open = source_.find('(', position_);
            const std::string end = ")" + source_.substr(position_, open - position_) + "\"";
            const std::size_t close = source_.find(end, open);
            std::string text = source_.substr(open + 1, close - open - 1);
            line_ += static_cast<int>(std::ranges::count(text, '\n'));
            position_ = close + end.size();
            return text;
        }
        std::string text;
        while (position_ < source_.size() && source_[position_] != quote) {
            // A backslash takes the next character along, so an escaped quote does not end the
            // literal.
            if (source_[position_] == '\\') text += source_[position_++];
            text += source_[position_++];
        }
        ++position_;
        return text;
    }

    /// A word or a number, or the prefix of the string literal that follows it.
    Token word() {
        const std::size_t start = position_;
        // A quote within a number is a digit separator: 200'000 is one word. Taken as a quote, it
        // would open a character literal and swallow the code after it.
        while (position_ < source_.size() &&
               (std::isalnum(static_cast<unsigned char>(source_[position_])) || source_[position_] == '_' ||
                (std::isdigit(static_cast<unsigned char>(source_[start])) && source_[position_] == '\''))) {
            ++position_;
        }
        std::string spelling = source_.substr(start, position_ - start);
        static const std::set<std::string> prefixes{"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
        if (position_ < source_.size() && source_[position_] == '"' && prefixes.contains(spelling)) {
            return {Token::Text, quoted('"', spelling.ends_with('R')), line_};
        }
        return {Token::Word, std::move(spelling), line_};
    }

    std::string source_;
    std::size_t position_ = 0;
    int line_ = 1;
};

// The place is the file below the root and the line, as "file:line", for the failure message.
struct Definition {
    std::string key;
    std::string place;
};

/// Keys by the catalogue that their namespace names in `kCatalogue`, as the macro reads it.
class Catalogues {
public:
    // Adds what one file defines. Files may come in any order, as nothing is looked up here.
    void read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream source;
        source << in.rdbuf();
        const std::string name = fs::relative(file, kRoot).string();
        const auto tokens = Lexer(source.str()).tokens();
        // Leaves string literals out, so that the words "namespace" or "kCatalogue" in quotes, as
        // in this very function, count for nothing. Past the end it is false, which lets callers
        // look ahead freely.
        const auto is = [&](std::size_t i, std::string_view spelling) {
            return i < tokens.size() && tokens[i].kind != Token::Text && tokens[i].spelling == spelling;
        };
        const auto isA = [&](std::size_t i, Token::Kind kind) { return i < tokens.size() && tokens[i].kind == kind; };
        // Each open brace, with the namespaces that it opens: none for other blocks.
        std::vector<std::vector<std::string>> scopes;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            if (is(i, "namespace") && !(i > 0 && is(i - 1, "using"))) {
                std::vector<std::string> names;
                // For `namespace a::b {` the tokens are a : : b {, so a step of 3 leads from a to
                // b and a step of 1 to the brace.
                for (++i; isA(i, Token::Word); i += is(i + 1, ":") ? 3 : 1) names.push_back(tokens[i].spelling);
                // An alias such as `namespace fs = ...` ends at '=' and opens no scope.
                if (!is(i, "{")) continue;
                // The file name keeps unnamed namespaces of different files apart, so a catalogue
                // named in one does not serve another.
                scopes.push_back(names.empty() ? std::vector<std::string>{"(anonymous in " + name + ")"} : names);
            } else if (is(i, "{")) {
                // Functions, classes and initialisers push an empty entry, so that their closing
                // brace does not remove a namespace.
                scopes.emplace_back();
            } else if (is(i, "}") && !scopes.empty()) {
                scopes.pop_back();
            } else if (is(i, "kCatalogue") && is(i + 1, "=") && isA(i + 2, Token::Text)) {
                catalogueOf_[pathOf(scopes)] = tokens[i + 2].spelling;
            } else if (is(i, "CATALOGUE_MESSAGE") && is(i + 1, "(") && isA(i + 2, Token::Word)) {
                keys_.push_back(
                    {pathOf(scopes), {tokens[i + 2].spelling, name + ":" + std::to_string(tokens[i].line)}});
            }
        }
    }

    /// The places of each key, by catalogue; "" for keys whose namespace names none.
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> placesOfKeys() const {
        std::map<std::pair<std::string, std::string>, std::vector<std::string>> places;
        for (const auto& [path, definition] : keys_)
            places[{catalogueFor(path), definition.key}].push_back(definition.place);
        return places;
    }

private:
    // {{a, b}, {}, {c}} gives "::a::b::c", and the global namespace gives "".
    static std::string pathOf(const std::vector<std::vector<std::string>>& scopes) {
        std::string path;
        for (const auto& names : scopes) {
            for (const auto& name : names) path += "::" + name;
        }
        return path;
    }

    /// The innermost enclosing namespace that names a catalogue decides, as lookup does.
    std::string catalogueFor(std::string path) const {
        // "::a::b" is tried first, then "::a", then "". The return on an empty path must come
        // before the next erase, which would throw once `rfind` finds nothing.
        for (;; path.erase(path.rfind("::"))) {
            if (const auto found = catalogueOf_.find(path); found != catalogueOf_.end()) return found->second;
            if (path.empty()) return "";
        }
    }

    std::map<std::string, std::string> catalogueOf_;
    // A list and not a map by key, so that a key defined twice keeps both its places.
    std::vector<std::pair<std::string, Definition>> keys_;
};

TEST(CatalogueKeys, EachKeyHasOneTextInItsCatalogue) {
    ASSERT_TRUE(fs::is_directory(kRoot / "src")) << kRoot << " is not the root of the sources.";
    Catalogues catalogues;
    for (const char* folder : {"src", "platform", "apps", "tests", "fuzz", "benchmarks"}) {
        if (!fs::is_directory(kRoot / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / folder)) {
            const auto extension = entry.path().extension();
            if (extension == ".h" || extension == ".cpp") catalogues.read(entry.path());
        }
    }
    const auto places = catalogues.placesOfKeys();
    // A key known to exist must turn up; without this, a reader that found nothing would pass the
    // loop below.
    EXPECT_THAT(places, testing::Contains(testing::Key(
                            std::pair<std::string, std::string>("Velorin:bmodel", "PasteSpeciesWithoutCompartment"))));
    for (const auto& [key, where] : places) {
        EXPECT_NE(key.first, "") << key.second << " at " << where.front() << " is in no catalogue.";
        EXPECT_EQ(where.size(), 1U) << key.first << " defines " << key.second << " at "
                                    << testing::PrintToString(where);
    }
}

}  // namespace
