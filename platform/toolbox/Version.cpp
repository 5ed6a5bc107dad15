/*
 * Gives callers the value of `VELORIN_VERSION` as a double.
 */
#include "toolbox/Version.h"

double GetVelorinVersion() { return VELORIN_VERSION; }
