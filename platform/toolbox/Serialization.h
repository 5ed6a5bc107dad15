#pragma once

#include "host/kxArray.h"

/// Any value as a uint8 array. Objects are saved property by property.
kxArray kxSerialize(const kxArray& value);

/// The value again, with new objects. The bytes are untrusted: anything but what `kxSerialize` gives is
/// a user error that leaves no object behind.
kxArray kxDeserialize(const kxArray& bytes);
