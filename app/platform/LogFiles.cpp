/*
 * Keeps a process-wide map from log number to a stream the caller owns. Attaching again replaces
 * the stream, null detaches it, and numbers of zero or below are ignored, so LogFile never finds
 * them.
 */
#include "app/platform/LogFiles.h"

#include <map>

namespace vendral::platform {

namespace {
std::map<int16_t, std::ostream*>& Files() {
    static std::map<int16_t, std::ostream*> files;
    return files;
}
}  // namespace

void AttachLogFile(int16_t number, std::ostream* out) {
    if (number <= 0) return;
    if (out)
        Files()[number] = out;
    else
        Files().erase(number);
}

std::ostream* LogFile(int16_t number) {
    auto it = Files().find(number);
    return it == Files().end() ? nullptr : it->second;
}

}  // namespace vendral::platform
