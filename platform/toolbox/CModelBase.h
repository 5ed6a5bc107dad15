#pragma once

/// A model in the form that the compiler gives it. The library only keeps it for reuse.
class CModelBase {
public:
    virtual ~CModelBase() = default;
};
