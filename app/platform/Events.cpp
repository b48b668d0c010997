#include "app/platform/Events.h"

#include <utility>

namespace vendral::platform {

namespace {
EventPump& Pump() {
    static EventPump pump;
    return pump;
}
}  // namespace

void InstallEventPump(EventPump pump) { Pump() = std::move(pump); }

void LetPendingEventsRun() {
    if (Pump()) Pump()();
}

}  // namespace vendral::platform
