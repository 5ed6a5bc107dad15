#pragma once

#include "toolbox/ZBCOSAPI.h"

namespace qelcos {

class ConfigurationSet;
class Model;

/// The base of a configuration set's option objects. Their changes go to the undo history of the set.
class ChildConfigurationSet : public ZBCOSAPI {
public:
    const ZBCOSAPI* getUndoKey() const override;
    void handleDelete() override;
    std::u16string describeInMessages() const override;

    /// Null while the object is detached.
    ConfigurationSet* getParent() const { return parent_; }
    void setParent(ConfigurationSet* parent) { parent_ = parent; }

    /// The model of the set; null without either.
    Model* getModel() const;

    /// Tells the set, if there is one.
    void setCompileNeeded(bool needed);

protected:
    /// Stores a setting that the compiled model depends on.
    template <class T>
    void store(T& setting, T value) {
        setting = std::move(value);
        setCompileNeeded(true);
    }

private:
    ConfigurationSet* parent_ = nullptr;
};

}  // namespace qelcos
