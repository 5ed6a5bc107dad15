#pragma once

#include "host/kxArray.h"

namespace qelcos {

/// The drawing of a model, supplied by a user interface. Its map files diagram entities under a number.
class ModelDiagramAPI {
public:
    virtual ~ModelDiagramAPI() = default;

    virtual bool hasSyntax() const = 0;
    virtual kxArray getSyntax() const = 0;

    virtual bool hasEditor() const = 0;
    virtual kxArray getEditor() const = 0;
    virtual void deleteEditor() = 0;

    virtual void addEntitiesToMap(double key, const kxArray& entities) = 0;
    virtual kxArray getEntitiesInMap(double key) const = 0;
    virtual kxArray getAllEntitiesInMap() const = 0;
    virtual void deleteEntities(double key, const kxArray& entities) = 0;
};

}  // namespace qelcos
