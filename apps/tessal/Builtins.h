#pragma once

namespace tessal::command {

/// Adds the command's own functions (`size`, `disp`, `expect`, ...) to the host's, and lets the host
/// run the handles that `str2func` makes.
void defineBuiltins();

}  // namespace tessal::command
