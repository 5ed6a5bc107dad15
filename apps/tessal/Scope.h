#pragma once

#include <boost/container/small_vector.hpp>
#include <string>
#include <unordered_map>

#include "tessal/Chains.h"
#include "tessal/Syntax.h"

namespace tessal::command {

/// The variables of a script, or of one call of a function handle, and the meaning of expressions among them.
class Scope {
public:
    void define(const std::string& name, kxArray value);

    /// Gives at least `nlhs` values; for 0 it may give one. Every failure, endless recursion too, is a user error.
    Values evaluate(const Expression& expression, int nlhs) const;

    /// Evaluates a statement whose values nobody uses, as a quiet one that assigns nothing: the call that ends it
    /// is asked for no values and gives none.
    void run(const Expression& expression) const;

    void assign(const Chain& target, const kxArray& value);

    /// The value of a constant or of a variable, which is what evaluating it gives; null for any other expression.
    const kxArray* findPlainValue(const Expression& expression) const;

private:
    const kxArray* find(const std::string& name) const;
    Values evaluateEach(std::span<const Expression> expressions) const;
    template <class List>
    void evaluateInto(std::span<const Expression> expressions, List& values) const;
    /// Most chains have one or two suffixes, which the list then holds without a heap block.
    using StepList = boost::container::small_vector<Step, 2>;
    StepList evaluateSteps(const Chain& chain) const;

    Values evaluateNode(const kxArray& constant, int nlhs) const;
    Values evaluateNode(const Chain& chain, int nlhs) const { return evaluateChain(chain, nlhs, Results::Kept); }
    Values evaluateChain(const Chain& chain, int nlhs, Results results) const;
    Values evaluateNode(const ArrayLiteral& literal, int nlhs) const;
    Values evaluateNode(const Operation& operation, int nlhs) const;
    Values evaluateNode(const std::shared_ptr<const Lambda>& lambda, int nlhs) const;

    std::unordered_map<std::string, kxArray> variables_;
};

}  // namespace tessal::command
