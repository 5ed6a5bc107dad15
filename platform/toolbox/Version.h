#pragma once

/// The product's version as major.minor.
double GetVelorinVersion();
