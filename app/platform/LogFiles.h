// Open text files known by number, for the optional log lines some shell
// routines print. A number with no file attached prints nothing.
#pragma once

#include <cstdint>
#include <ostream>

namespace vendral::platform {

// Attaches `out` under `number` (greater than 0); nullptr detaches it.
// The caller keeps the stream alive while it is attached.
void AttachLogFile(int16_t number, std::ostream* out);

// The stream attached under `number`, or nullptr.
std::ostream* LogFile(int16_t number);

}  // namespace vendral::platform
