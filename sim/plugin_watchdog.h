#pragma once

// The watchdog: one thread that sleeps while no plug-in call runs and, past a
// call's limit, signals the thread that made the call (WatchdogSignal()). It
// repeats the signal every few milliseconds until the call has come back, and
// ends the program when the call has been stuck where it cannot be stopped
// for the grace period past its limit.

#include <cstdint>

namespace colonyx {

class PluginCallGuard;

// The signal that asks a thread to leave its overrun call.
int WatchdogSignal();

// A guarded call starts on this thread; limitMs <= 0 means no limit.
// Returns the call's serial number.
uint64_t WatchCallStart(PluginCallGuard* call, int64_t limitMs);
// The call on this thread has ended (returned, or was brought back).
void WatchCallEnd();

// The serial of the call that the watchdog last asked this thread to leave.
// Safe to call from a signal handler.
uint64_t OverrunSerialOfThisThread();

// Grace past the limit before a stuck call ends the program (tests shorten it).
void SetWatchdogGrace(int64_t ms);

}  // namespace colonyx
