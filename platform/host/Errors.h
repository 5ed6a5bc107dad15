#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resource_core {

/// A catalogue entry together with its arguments.
class BaseMsgID {
public:
    BaseMsgID(const char* catalogue, const char* key, const char* text, std::vector<std::u16string> arguments);

    const char* getCatalogue() const { return catalogue_; }
    const char* getKey() const { return key_; }

    /// The English sentence with the arguments in place.
    std::u16string render() const;

private:
    const char* catalogue_;
    const char* key_;
    const char* text_;
    std::vector<std::u16string> arguments_;
};

std::u16string toArgument(std::u16string_view text);
std::u16string toArgument(std::string_view text);
std::u16string toArgument(double number);
std::u16string toArgument(std::integral auto number) { return toArgument(static_cast<double>(number)); }

/// A catalogue entry. Calling it with one text or number for each of {0}, {1}, ... gives the message.
template <std::size_t Arity>
struct MessageKey {
    const char* catalogue;
    const char* key;
    const char* text;

    template <class... Arguments>
    BaseMsgID operator()(const Arguments&... arguments) const {
        static_assert(sizeof...(Arguments) == Arity, "one argument for each placeholder of the text");
        return {catalogue, key, text, {toArgument(arguments)...}};
    }
};

constexpr std::size_t countPlaceholders(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
            count = std::max<std::size_t>(count, text[i + 1] - '0' + 1);
        }
    }
    return count;
}

}  // namespace resource_core

/// Declares a key of the catalogue that the enclosing namespace names in `kCatalogue`. A key exists
/// only with its text, so one that has none does not compile.
#define CATALOGUE_MESSAGE(key, text)                                                             \
    inline constexpr ::resource_core::MessageKey<::resource_core::countPlaceholders(text)> key { \
        kCatalogue, #key, text                                                                   \
    }

namespace foundation::core::except {

/// An error for the user: an identifier such as "Velorin:InvalidObject" and a sentence.
class IUserException : public std::exception {
public:
    IUserException(std::string identifier, const resource_core::BaseMsgID& message);

    const std::string& GetID() const { return identifier_; }
    const std::u16string& GetUnicodeMessageTxt() const { return text_; }
    const char* getKey() const { return key_; }

    /// The sentence in UTF-8.
    const char* what() const noexcept override { return narrowText_.c_str(); }

private:
    std::string identifier_;
    const char* key_;
    std::u16string text_;
    std::string narrowText_;
};

}  // namespace foundation::core::except

namespace tessal {

/// The error of a `set` of several pairs that stopped at a refused one, whose text adds which pairs were set
/// before it and stay set. Its identifier and key are those of the refusal. A caller that takes back those
/// writes itself raises `refusal()`, the error of the refused pair alone.
class PartialSetError : public foundation::core::except::IUserException {
public:
    PartialSetError(const IUserException& refusal, const resource_core::BaseMsgID& message)
        : IUserException(refusal.GetID(), message), refusal_(refusal) {}

    const IUserException& refusal() const { return refusal_; }

private:
    IUserException refusal_;
};

}  // namespace tessal

/// The user has stopped the interpreter. Code that swallows errors lets these two through.
namespace Orvane::lxe {
class DebugQuitException : public std::exception {};
}  // namespace Orvane::lxe
namespace Orvane::System {
class InterruptException : public std::exception {};
}  // namespace Orvane::System

/// Raises an `IUserException`.
[[noreturn]] void kxErrMsgId(std::string identifier, const resource_core::BaseMsgID& message);

/// Hands a warning to the innermost `WarningScope`, or prints it when there is none.
void kxWarningMsgId(const std::string& identifier, const resource_core::BaseMsgID& message);

/// The identifier is the catalogue's name, a colon and the key.
void kxWarningMsgId(const resource_core::BaseMsgID& message);

namespace tessal {

struct Warning {
    std::string identifier;
    std::u16string text;
};

/// Receives the warnings issued while it lives.
class WarningScope {
public:
    /// Answers whether it has dealt with the warning; one that it has not goes on to the enclosing scope.
    using Handler = std::function<bool(const Warning&)>;

    explicit WarningScope(Handler handler);
    ~WarningScope();
    WarningScope(const WarningScope&) = delete;
    WarningScope& operator=(const WarningScope&) = delete;

    bool take(const Warning& warning) const { return handler_(warning); }

private:
    Handler handler_;
};

/// A hold keeps back the warnings that reach it, for its owner to pass on once the work that raised them stands,
/// or to forget when that work is taken back. It receives them as a scope would, from the scopes and holds opened
/// after it; unlike a scope, it may be closed in any order. Once passed on, its warnings go, in the order they
/// came, to the scopes opened after it that are still open, and then to whatever encloses it.
using WarningHold = std::uint64_t;

/// Holds are numbered from 1; 0 names none, and passing it on or dropping it does nothing.
WarningHold holdWarnings();
void passOnWarnings(WarningHold hold);
void dropWarnings(WarningHold hold);

/// Work nested in the work of a hold that nothing has been opened after may keep back its warnings in that hold
/// rather than in one of its own, which would have stood right after it. This gives where its warnings will begin
/// in the hold; nothing when the hold is not the innermost receiver, and the work needs a hold of its own.
std::optional<std::size_t> extendHold(WarningHold hold);

/// For the warnings of `hold` from `start` on, do what passing on or dropping a hold of their own would do.
void passOnWarningsFrom(WarningHold hold, std::size_t start);
void dropWarningsFrom(WarningHold hold, std::size_t start);

}  // namespace tessal
