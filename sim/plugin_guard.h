#pragma once

// Fault containment for calls into plug-ins. A plug-in that crashes in its own
// code (invalid memory access, bus error, division by zero, illegal
// instruction, abort, stack overflow) or that does not return within the turn
// limit is brought back to the call site, put out of the match and reported as
// a PluginFault. A fault that cannot be undone safely (inside the C library or
// the program) is reported on standard error and ends the program.
//
// The signal handlers are process-wide; everything about the running call
// lives in a PluginCallGuard on the caller's stack, reached through a
// thread-local pointer, so several worlds may run side by side.

#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <string>

#include "colonyx_plugin.h"

namespace colonyx {

class World;
struct TAISlot;

enum class PluginEntry : uint8_t { ExecAI, AIInfo };

// How a guarded call ended when the guard brought it back.
enum class FaultKind : uint8_t {
    None,
    Crash,        // a fault signal in the plug-in's code
    BadPointer,   // a callback could not read or write memory the plug-in handed over
    Abort,        // abort() or a failed assertion called by the plug-in
    BadContext,   // a callback was called with a context that is not this turn's
    Overrun,      // did not return within the turn limit
};

// One call into a plug-in. Use exactly like this, in the calling function's
// own frame (sigsetjmp must stay in a frame that lives until the call ends):
//
//     PluginCallGuard guard(world, slot, team, PluginEntry::ExecAI);
//     if (sigsetjmp(guard.ResumePoint(), 0) == 0) {
//         guard.Enter();
//         slot.ExecAI(...);
//         guard.Leave();
//     } else {
//         guard.PutOutOfMatch();  // throws PluginFault
//     }
class PluginCallGuard {
public:
    PluginCallGuard(World& world, TAISlot& slot, int32_t team, PluginEntry entry);
    ~PluginCallGuard();
    PluginCallGuard(const PluginCallGuard&) = delete;
    PluginCallGuard& operator=(const PluginCallGuard&) = delete;

    sigjmp_buf& ResumePoint() { return resume_; }
    // The plug-in runs from here: faults and the watchdog now come back here.
    void Enter();
    // The plug-in returned normally.
    void Leave();
    // After the jump back: marks the slot out of the match, writes one log
    // line and throws a PluginFault whose text says what happened.
    [[noreturn]] void PutOutOfMatch();

    // The report text for the fault that brought the call back.
    std::string Describe() const;

    // ---- for the signal handler, the watchdog and the callbacks ----
    sigjmp_buf resume_;
    World* world_;
    TAISlot* slot_;
    int32_t team_;
    int32_t step_;
    PluginEntry entry_;
    const void* context_ = nullptr;  // the context in this call's callback table
    bool entered_ = false;
    PluginCallGuard* outer_ = nullptr;

    // Set around a callback's copy of memory the plug-in handed over.
    volatile sig_atomic_t inCopy_ = 0;
    volatile sig_atomic_t copyWrites_ = 0;
    const char* volatile copyCallback_ = nullptr;
    // Set by the watchdog's signal once the limit has passed; callbacks leave
    // the call at their next entry.
    volatile sig_atomic_t overrun_ = 0;
    uint64_t serial_ = 0;  // the watchdog's number for this call

    // What the handler saw, filled before it jumps back.
    volatile FaultKind fault_ = FaultKind::None;
    volatile int signal_ = 0;
    volatile int code_ = 0;
    volatile uintptr_t address_ = 0;
    volatile uintptr_t pc_ = 0;
    volatile bool stackOverflow_ = false;
    volatile bool assertion_ = false;
    int64_t limitMs_ = 0;
};

// The guarded call running on this thread, or null.
extern constinit thread_local PluginCallGuard* tCurrentPluginCall __attribute__((tls_model("initial-exec")));
inline PluginCallGuard* CurrentPluginCall() { return tCurrentPluginCall; }

// Entry check of every callback, before it touches anything: leaves a call
// whose time is up, and one whose plug-in passed a context that is not the
// one of its table (a stale or made-up context would name no living ant).
void LeaveOverrunCall();
[[noreturn]] void LeaveForBadContext(const void* context);
inline void PluginSafePoint(const void* context) {
    PluginCallGuard* call = CurrentPluginCall();
    if (call == nullptr) return;
    if (call->overrun_) LeaveOverrunCall();
    if (context != call->context_) LeaveForBadContext(context);
}

// Opens a plug-in library with RTLD_NOW | RTLD_LOCAL and records where its
// code (and the code of libraries it brought in) lies. Null on failure, with
// dlerror() set as dlopen leaves it.
void* OpenPluginLibrary(const std::string& path);
// Forgets the code ranges, then closes the library.
void ClosePluginLibrary(void* handle);

// True when the address lies in the code of a loaded plug-in.
bool IsPluginCode(uintptr_t address);

// How long a call may stay stuck where it cannot be stopped (inside the C
// library) past its limit before the program gives up and ends
// (SetWatchdogGrace in plugin_watchdog.h changes it for tests).
inline constexpr int64_t StuckCallGraceMs = 10000;

}  // namespace colonyx
