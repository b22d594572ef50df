#pragma once

// The watchdog: one thread that looks at the threads that call plug-ins every
// few milliseconds while calls are made (and sleeps while none are) and, past
// a call's limit, signals the thread that made the call (WatchdogSignal()). It
// repeats the signal every few milliseconds until the call has come back, and
// ends the program when the call has been stuck where it cannot be stopped
// for the grace period past its limit.
//
// A call costs its thread two plain stores: no clock is read and no locked
// instruction runs per call. The watchdog times a call from the moment it
// first sees it running, so a call is never stopped before its limit and at
// most one look (WatchdogPeriodNs) after it.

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

// Time between two looks of the watchdog for a call limit of limitNs > 0: an
// eighth of the limit, within 1..10 ms.
int64_t WatchdogPeriodNs(int64_t limitNs);

}  // namespace colonyx
