#pragma once

namespace qelcos {

class ZBCOSFactory;

/// Declares the methods through which the host displays objects. An array of a class that has no display of
/// its own, or with a deleted element, is left to the host's.
void addDisplayHooks(ZBCOSFactory& factory);

}  // namespace qelcos
