#pragma once

#include <memory>
#include <vector>

namespace qelcos {
class ConfigurationSet;
class Dose;
class Model;
class Variant;
struct MiniCompileObject;
}  // namespace qelcos

/// What a compiler works out beyond the bundle. The library never looks inside.
class CompileData {
public:
    virtual ~CompileData() = default;
};

class CompileManager {
public:
    virtual ~CompileManager() = default;

    /// Checks the model together with these variants and doses, of which either may be null, and changes
    /// nothing. Raises one error that lists every problem; else it gives the bundle and, if it can build
    /// equations and is asked to, their data.
    virtual void compile(const qelcos::Model& model, const qelcos::ConfigurationSet& set,
                         const std::vector<qelcos::Variant*>* variants, const std::vector<qelcos::Dose*>* doses,
                         bool buildEquations, std::unique_ptr<qelcos::MiniCompileObject>& bundle,
                         std::unique_ptr<CompileData>& data) const = 0;
};

const CompileManager& getMiniCompileManager();
