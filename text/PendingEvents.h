// The one platform service the library floors call directly: letting
// pending window events run. A plain function pointer, so that nothing here
// depends on a window system; the desktop program installs its pump (through
// app/platform/Events.h) and the default does nothing.
#pragma once

namespace vendral::text {

using PendingEventsHook = void (*)();

// nullptr restores the default, which does nothing.
void InstallPendingEventsHook(PendingEventsHook hook) noexcept;

// Runs the installed hook once.
void LetPendingEventsRun();

}  // namespace vendral::text
