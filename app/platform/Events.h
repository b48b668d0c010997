// Letting pending window events run. The library calls this at the few
// points where a window system may catch up; without one it does nothing.
// The desktop program installs its own pump at start-up; tests install fakes.
#pragma once

#include <functional>

namespace vendral::platform {

using EventPump = std::function<void()>;

// Replaces the pump; an empty function restores the default, which does nothing.
void InstallEventPump(EventPump pump);

// Runs the installed pump once.
void LetPendingEventsRun();

}  // namespace vendral::platform
