/*
 * Keeps one global hook pointer, which LetPendingEventsRun calls when one is set and skips
 * otherwise.
 */
#include "text/PendingEvents.h"

namespace vendral::text {

namespace {
PendingEventsHook installedHook = nullptr;
}  // namespace

void InstallPendingEventsHook(PendingEventsHook hook) noexcept { installedHook = hook; }

void LetPendingEventsRun() {
    if (installedHook != nullptr) installedHook();
}

}  // namespace vendral::text
