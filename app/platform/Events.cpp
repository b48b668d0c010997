#include "app/platform/Events.h"

#include <utility>

#include "text/PendingEvents.h"

namespace vendral::platform {

namespace {
EventPump& Pump() {
    static EventPump pump;
    return pump;
}

void RunPump() {
    if (Pump()) Pump()();
}
}  // namespace

// The record library below app/ reaches the same pump through the hook of
// the ground floor.
void InstallEventPump(EventPump pump) {
    Pump() = std::move(pump);
    text::InstallPendingEventsHook(Pump() ? &RunPump : nullptr);
}

void LetPendingEventsRun() { RunPump(); }

}  // namespace vendral::platform
