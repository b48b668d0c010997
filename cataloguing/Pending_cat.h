// Temporary stand-ins until the event hook moves to the ground floor.
// The hook is defined with the platform layer (app/platform/Events.cpp) in
// the same library; only its declaration is repeated here so that this
// floor need not include upwards.
#pragma once

namespace vendral::platform {
void LetPendingEventsRun();
}  // namespace vendral::platform
