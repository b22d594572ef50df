#include "plugin_watchdog.h"

#include <linux/membarrier.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "plugin_guard.h"

namespace colonyx {

void ReportStuckCallAndExit(const PluginCallGuard& call, int64_t stuckMs);  // plugin_guard.cpp

namespace {

// Between two signals to a call that did not leave yet.
constexpr int64_t kRetryNs = 10'000'000;
// Looks without any call seen before the watchdog goes to sleep.
constexpr int kIdleLooksBeforeSleep = 2;

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A memory barrier run on every thread of the process at once, or false when
// the system offers none (then the watchdog never sleeps for longer than a look).
bool registerProcessBarrier() {
#ifdef __NR_membarrier
    return syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}

bool processBarrier() {
#ifdef __NR_membarrier
    return syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
}

// What the watchdog knows about one thread that calls plug-ins. The thread
// writes its fields with plain stores; the serial is odd while a call runs.
struct WatchedThread {
    pthread_t thread{};
    std::atomic<uint64_t> serial{0};
    std::atomic<int64_t> limitNs{0};  // 0: no limit
    std::atomic<PluginCallGuard*> call{nullptr};
    std::atomic<uint64_t> interruptSerial{0};
    // The watchdog's own: the serial it saw last and when it first saw it.
    uint64_t seenSerial = 0;
    int64_t seenAtNs = 0;
    int64_t nextSignalNs = 0;
};

struct Watchdog {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<WatchedThread*> threads;
    bool canSleep = false;  // processBarrier() works
    std::atomic<int64_t> graceNs{StuckCallGraceMs * 1'000'000};
    std::atomic<bool> started{false};  // the watchdog thread runs

    void run();
    // True when a thread has started or ended a call since the last look.
    bool anyNewCall() const;
};

// Set while the watchdog sleeps until a call starts. A thread starting a call
// reads it right after publishing its serial; the watchdog sets it, runs
// processBarrier() and only then reads the serials, so one of the two sides
// always sees the other without a fence on the calling side.
constinit std::atomic<bool> gWatchdogSleeping{false};

// Never destroyed: the watchdog thread outlives main().
Watchdog& watchdog() {
    static Watchdog* const dog = new Watchdog;
    return *dog;
}

bool Watchdog::anyNewCall() const {
    for (const WatchedThread* t : threads)
        if (t->serial.load(std::memory_order_acquire) != t->seenSerial) return true;
    return false;
}

void Watchdog::run() {
    std::unique_lock lock(mutex);
    int idleLooks = 0;
    for (;;) {
        const int64_t now = nowNs();
        int64_t wakeAt = std::numeric_limits<int64_t>::max();
        int64_t period = WatchdogPeriodNs(0);
        bool active = false;
        for (WatchedThread* t : threads) {
            const uint64_t s = t->serial.load(std::memory_order_acquire);
            const int64_t limit = t->limitNs.load(std::memory_order_relaxed);  // published before s
            if (limit > 0) period = std::min(period, WatchdogPeriodNs(limit));
            if (s != t->seenSerial) {
                // A call that began at some time since the last look, at the
                // latest now: timing it from now never cuts it short.
                active = true;
                t->seenSerial = s;
                t->seenAtNs = now;
            }
            if ((s & 1u) == 0) continue;
            active = true;
            if (limit <= 0) continue;
            const int64_t deadline = t->seenAtNs + limit;
            if (now < deadline) {
                wakeAt = std::min(wakeAt, deadline);
                continue;
            }
            const int64_t fatalAt = deadline + graceNs.load();
            if (now >= fatalAt) ReportStuckCallAndExit(*t->call.load(), (now - t->seenAtNs) / 1'000'000);
            if (t->interruptSerial.load() != s || now >= t->nextSignalNs) {
                t->interruptSerial.store(s);
                t->nextSignalNs = now + kRetryNs;
                pthread_kill(t->thread, WatchdogSignal());
            }
            wakeAt = std::min({wakeAt, t->nextSignalNs, fatalAt});
        }
        idleLooks = active ? 0 : idleLooks + 1;
        if (idleLooks < kIdleLooksBeforeSleep || !canSleep) {
            // Calls come and go: look again soon, to see each new one early.
            wakeAt = std::min(wakeAt, now + period);
            wake.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(wakeAt)));
            continue;
        }
        gWatchdogSleeping.store(true);
        if (!processBarrier()) {
            canSleep = false;
            gWatchdogSleeping.store(false);
            continue;
        }
        if (!anyNewCall()) wake.wait(lock, [this] { return !gWatchdogSleeping.load() || anyNewCall(); });
        gWatchdogSleeping.store(false);
        idleLooks = 0;
    }
}

constinit thread_local WatchedThread* tRecord __attribute__((tls_model("initial-exec"))) = nullptr;
// This thread has its record and the watchdog of this process runs.
constinit thread_local bool tWatched __attribute__((tls_model("initial-exec"))) = false;

// A child made by fork() has no watchdog thread, and the watchdog's lock must
// not be copied while held: the child starts a watchdog of its own on its
// next call and keeps only the record of the one thread it has.
void beforeFork() { watchdog().mutex.lock(); }
void afterForkInParent() { watchdog().mutex.unlock(); }
void afterForkInChild() {
    Watchdog& dog = watchdog();
    dog.started = false;
    dog.threads.clear();
    if (tRecord != nullptr) dog.threads.push_back(tRecord);
    tWatched = false;
    gWatchdogSleeping.store(false);
    dog.mutex.unlock();
}

void ensureWatchdogRunning(Watchdog& dog) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(beforeFork, afterForkInParent, afterForkInChild); });
    std::lock_guard lock(dog.mutex);
    if (dog.started) return;
    dog.started = true;
    dog.canSleep = registerProcessBarrier();
    std::thread([&dog] { dog.run(); }).detach();
}

// The first call after the watchdog went to sleep wakes it.
[[gnu::noinline]] void wakeWatchdog() {
    Watchdog& dog = watchdog();
    {
        std::lock_guard lock(dog.mutex);
        gWatchdogSleeping.store(false);
    }
    dog.wake.notify_one();
}

// This thread's record, registered on its first call and removed when the
// thread ends.
struct ThreadRegistration {
    WatchedThread* record = nullptr;
    ~ThreadRegistration() {
        if (record == nullptr) return;
        Watchdog& dog = watchdog();
        std::lock_guard lock(dog.mutex);
        std::erase(dog.threads, record);
        delete record;
    }
};

thread_local ThreadRegistration tRegistration;

// The first call of a thread, or of the one thread of a child made by fork().
[[gnu::noinline]] WatchedThread& watchThisThread() {
    Watchdog& dog = watchdog();
    ensureWatchdogRunning(dog);
    if (tRecord == nullptr) {
        auto* record = new WatchedThread;
        record->thread = pthread_self();
        {
            std::lock_guard lock(dog.mutex);
            dog.threads.push_back(record);
        }
        tRegistration.record = record;
        tRecord = record;
    }
    tWatched = true;
    return *tRecord;
}

}  // namespace

int WatchdogSignal() { return SIGRTMAX - 2; }

int64_t WatchdogPeriodNs(int64_t limitNs) {
    constexpr int64_t kShortest = 1'000'000;
    constexpr int64_t kLongest = 10'000'000;
    if (limitNs <= 0) return kLongest;
    return std::clamp(limitNs / 8, kShortest, kLongest);
}

uint64_t WatchCallStart(PluginCallGuard* call, int64_t limitMs) {
    WatchedThread& t = tWatched ? *tRecord : watchThisThread();
    t.call.store(call, std::memory_order_relaxed);
    t.limitNs.store(limitMs > 0 ? limitMs * 1'000'000 : 0, std::memory_order_relaxed);
    // Only this thread writes its serial: a plain store publishes the call.
    const uint64_t serial = t.serial.load(std::memory_order_relaxed) + 1;
    t.serial.store(serial, std::memory_order_release);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the barrier itself is the watchdog's
    if (gWatchdogSleeping.load(std::memory_order_relaxed)) wakeWatchdog();
    return serial;
}

void WatchCallEnd() {
    if (tRecord == nullptr) return;
    tRecord->serial.store(tRecord->serial.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

uint64_t OverrunSerialOfThisThread() {
    return tRecord != nullptr ? tRecord->interruptSerial.load(std::memory_order_relaxed) : 0;
}

void SetWatchdogGrace(int64_t ms) {
    watchdog().graceNs.store((ms > 0 ? ms : StuckCallGraceMs) * 1'000'000);
}

}  // namespace colonyx
