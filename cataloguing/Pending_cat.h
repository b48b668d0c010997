// Temporary stand-ins until the event hook moves to the ground floor.
// The hook is defined with the platform layer (app/platform/Events.cpp) in
// the same library; only its declarations are repeated here so that this
// floor need not include upwards.
#pragma once

#include <functional>

namespace vendral::platform {
using EventPump = std::function<void()>;
void InstallEventPump(EventPump pump);
void LetPendingEventsRun();
}  // namespace vendral::platform
