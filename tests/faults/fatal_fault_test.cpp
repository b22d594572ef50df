// Faults that cannot be undone safely end the program with a clear text on
// standard error naming the plug-in, its team and the step. Each runs in a
// child process (death test).
#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "fault_fixture.h"
#include "plugin_watchdog.h"

namespace colonyx::faults {
namespace {

using namespace std::chrono_literals;

void RunTeams(const std::string& faulty) {
    World w(11);
    w.TurnLimit = 100ms;
    SetWatchdogGrace(300);
    RunLoadFlow(w, {FaultPlugin("walker.so"), FaultPlugin(faulty)}, nullptr);
}

class FatalFault : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Under the address sanitizer its runtime stands between the plug-in and the
// C library (strlen and free are its own then) and reports the fault itself.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

bool EndedByTheFault(int status) {
    return kSanitized ? WIFEXITED(status) && WEXITSTATUS(status) != 0 : WIFSIGNALED(status) && WTERMSIG(status) == SIGSEGV;
}

TEST_F(FatalFault, CrashInsideTheCLibrary) {
    // The plug-in handed strlen a null pointer: the fault lies in the C
    // library, which may hold a lock at that moment.
    EXPECT_EXIT(RunTeams("fault_crash_in_libc.so"), EndedByTheFault,
                "colonyx: fatal: invalid memory access \\(SIGSEGV\\) at address 0x0 (inside the C library|in a "
                "library outside the plug-in) .*while the plug-in .*fault_crash_in_libc\\.so of team 1 "
                "\\(fault_crash_in_libc\\.so\\) was running ExecAI at step 1\\. A fault there cannot be undone "
                "safely; the program ends\\.");
}

TEST_F(FatalFault, AbortOfTheCLibraryOnAHeapCorruption) {
    if (kSanitized) GTEST_SKIP() << "the address sanitizer catches the double free before the C library does";
    // free() found a double free and gave up; the heap is not to be trusted.
    EXPECT_EXIT(RunTeams("fault_heap_corruption.so"), ::testing::KilledBySignal(SIGABRT),
                "colonyx: fatal: abort\\(\\) was called \\(SIGABRT\\) inside the C library .*"
                "fault_heap_corruption\\.so of team 1 .* at step 1");
}

TEST_F(FatalFault, FaultOutsideAnyCallIsPassedOn) {
    // Once the guard is installed, a fault of the program's own reaches the
    // handler that was there before (the default action, or the sanitizer's).
    EXPECT_DEATH(
        {
            World w(1);
            RunLoadFlow(w, {FaultPlugin("walker.so")}, nullptr);
            volatile int* volatile nowhere = reinterpret_cast<volatile int*>(uintptr_t{16});
            *nowhere = 1;
        },
        kSanitized ? "AddressSanitizer: SEGV" : "");
}

TEST_F(FatalFault, CallStuckInsideTheCLibrary) {
    EXPECT_EXIT(RunTeams("fault_hang_in_libc.so"), ::testing::ExitedWithCode(124),
                "colonyx: fatal: the plug-in .*fault_hang_in_libc\\.so of team 1 \\(fault_hang_in_libc\\.so\\) was "
                "running ExecAI at step 1 and has not returned for [0-9]+ ms \\(limit 100 ms\\)\\. It is stuck inside "
                "the C library or the program, where it cannot be stopped safely; the program ends\\.");
}

TEST_F(FatalFault, HangInPluginCodeCalledBackByTheCLibrary) {
    // The plug-in's qsort comparator never returns: its code runs, but with
    // the C library's qsort below it, so it is not cut off there.
    EXPECT_EXIT(RunTeams("fault_hang_in_libc_callback.so"), ::testing::ExitedWithCode(124),
                "fault_hang_in_libc_callback\\.so of team 1 .* has not returned for");
}

}  // namespace
}  // namespace colonyx::faults

namespace colonyx::faults {
namespace {

TEST(ForkedChild, StopsAHangingPluginWithAWatchdogOfItsOwn) {
    // The parent's watchdog thread does not live on in a child made by fork().
    World parent(1);
    RunLoadFlow(parent, {FaultPlugin("walker.so")}, nullptr);
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(
        {
            World w(2);
            w.TurnLimit = 100ms;
            const std::string failure = FailureOf([&] { RunLoadFlow(w, {FaultPlugin("fault_hang.so")}, nullptr); });
            std::fputs(failure.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(failure.empty() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "did not return from ExecAI within 100 ms");
}

}  // namespace
}  // namespace colonyx::faults
