#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "host/kxArray.h"
#include "stress/Action.h"
#include "stress/Grammar.h"

namespace stress {

/// The models that actions are made for, as they stand: `m`, `o` and the user's library `u`.
class Models {
public:
    virtual const kxArray& getModel() const = 0;
    virtual const kxArray& getOtherModel() const = 0;
    virtual const kxArray& getUserLibrary() const = 0;

protected:
    ~Models() = default;
};

/// Makes up actions that suit a trial's models as they stand. A seed gives the same actions on every machine.
class Generator {
public:
    Generator(std::uint64_t seed, const Models& models);

    Action next();

private:
    std::size_t below(std::size_t limit) { return random_() % limit; }
    std::string makeEdit(std::string_view symbol);

    /// Replaces each `$symbol`. These give nothing when the model has no component of a kind that is asked for.
    std::optional<std::string> expand(std::string_view pattern);
    std::optional<std::string> expandSymbol(std::string_view symbol);
    std::optional<std::string> pickFromList(std::string_view list, char bracket);

    std::mt19937_64 random_;
    const Models& models_;
    Grammar grammar_ = getGrammar();
    std::size_t actionsMade_ = 0;
};

}  // namespace stress
