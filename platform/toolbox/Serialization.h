#pragma once

#include "host/kxArray.h"

/// Any value as a uint8 array. Objects are saved property by property, function handles as their text.
kxArray kxSerialize(const kxArray& value);

/// The value again, with new objects. The bytes are untrusted: whatever is malformed, or is refused by a
/// property's setter, is a user error that leaves no object behind.
kxArray kxDeserialize(const kxArray& bytes);
