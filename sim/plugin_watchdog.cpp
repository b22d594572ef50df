#include "plugin_watchdog.h"

#include <pthread.h>
#include <signal.h>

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

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the watchdog knows about one thread that calls plug-ins. The thread
// writes, the watchdog reads; the serial is odd while a call runs.
struct WatchedThread {
    pthread_t thread{};
    std::atomic<uint64_t> serial{0};
    std::atomic<int64_t> startNs{0};
    std::atomic<int64_t> limitNs{0};  // 0: no limit
    std::atomic<PluginCallGuard*> call{nullptr};
    std::atomic<uint64_t> interruptSerial{0};
    int64_t nextSignalNs = 0;  // the watchdog's own
};

struct Watchdog {
    std::mutex mutex;
    std::condition_variable wake;
    std::vector<WatchedThread*> threads;
    // When the watchdog wakes next (max: not before a call starts). A call
    // whose deadline comes earlier wakes it; calls are tested after they are
    // published, so one of the two sides always sees the other.
    std::atomic<int64_t> wakeAtNs{std::numeric_limits<int64_t>::max()};
    std::atomic<int64_t> graceNs{StuckCallGraceMs * 1'000'000};
    std::atomic<bool> started{false};  // the watchdog thread runs

    void run();
    int64_t earliestDeadline() const;
};

// Never destroyed: the watchdog thread outlives main().
Watchdog& watchdog() {
    static Watchdog* const dog = new Watchdog;
    return *dog;
}

int64_t Watchdog::earliestDeadline() const {
    int64_t earliest = std::numeric_limits<int64_t>::max();
    for (const WatchedThread* t : threads) {
        if ((t->serial.load() & 1u) == 0) continue;
        const int64_t limit = t->limitNs.load();
        if (limit > 0) earliest = std::min(earliest, t->startNs.load() + limit);
    }
    return earliest;
}

void Watchdog::run() {
    std::unique_lock lock(mutex);
    for (;;) {
        const int64_t now = nowNs();
        int64_t wakeAt = std::numeric_limits<int64_t>::max();
        for (WatchedThread* t : threads) {
            const uint64_t s = t->serial.load();
            if ((s & 1u) == 0) continue;
            const int64_t start = t->startNs.load();
            const int64_t limit = t->limitNs.load();
            if (t->serial.load() != s) {  // a new call began while we looked
                wakeAt = now;
                continue;
            }
            if (limit <= 0) continue;
            const int64_t deadline = start + limit;
            if (now < deadline) {
                wakeAt = std::min(wakeAt, deadline);
                continue;
            }
            const int64_t fatalAt = deadline + graceNs.load();
            if (now >= fatalAt) ReportStuckCallAndExit(*t->call.load(), (now - start) / 1'000'000);
            if (t->interruptSerial.load() != s || now >= t->nextSignalNs) {
                t->interruptSerial.store(s);
                t->nextSignalNs = now + kRetryNs;
                pthread_kill(t->thread, WatchdogSignal());
            }
            wakeAt = std::min({wakeAt, t->nextSignalNs, fatalAt});
        }
        wakeAtNs.store(wakeAt);
        if (earliestDeadline() < wakeAt) continue;  // a call started meanwhile
        if (wakeAt == std::numeric_limits<int64_t>::max()) {
            wake.wait(lock);
        } else {
            wake.wait_until(lock, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(wakeAt)));
        }
    }
}

constinit thread_local WatchedThread* tRecord __attribute__((tls_model("initial-exec"))) = nullptr;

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
    dog.wakeAtNs.store(std::numeric_limits<int64_t>::max());
    dog.mutex.unlock();
}

void ensureWatchdogRunning(Watchdog& dog) {
    static std::once_flag forkHandlers;
    std::call_once(forkHandlers, [] { pthread_atfork(beforeFork, afterForkInParent, afterForkInChild); });
    std::lock_guard lock(dog.mutex);
    if (dog.started) return;
    dog.started = true;
    std::thread([&dog] { dog.run(); }).detach();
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

WatchedThread& thisThread() {
    Watchdog& dog = watchdog();
    if (tRecord != nullptr) {
        if (!dog.started) ensureWatchdogRunning(dog);  // in a child made by fork()
        return *tRecord;
    }
    ensureWatchdogRunning(dog);
    auto* record = new WatchedThread;
    record->thread = pthread_self();
    {
        std::lock_guard lock(dog.mutex);
        dog.threads.push_back(record);
    }
    tRegistration.record = record;
    tRecord = record;
    return *record;
}

}  // namespace

int WatchdogSignal() { return SIGRTMAX - 2; }

uint64_t WatchCallStart(PluginCallGuard* call, int64_t limitMs) {
    WatchedThread& t = thisThread();
    const int64_t start = nowNs();
    const int64_t limit = limitMs > 0 ? limitMs * 1'000'000 : 0;
    t.call.store(call, std::memory_order_relaxed);
    t.startNs.store(start, std::memory_order_relaxed);
    t.limitNs.store(limit, std::memory_order_relaxed);
    const uint64_t serial = t.serial.fetch_add(1) + 1;
    Watchdog& dog = watchdog();
    if (limit > 0 && start + limit < dog.wakeAtNs.load()) {
        std::lock_guard lock(dog.mutex);
        dog.wake.notify_one();
    }
    return serial;
}

void WatchCallEnd() {
    if (tRecord == nullptr) return;
    tRecord->serial.fetch_add(1);
}

uint64_t OverrunSerialOfThisThread() {
    return tRecord != nullptr ? tRecord->interruptSerial.load(std::memory_order_relaxed) : 0;
}

void SetWatchdogGrace(int64_t ms) {
    watchdog().graceNs.store((ms > 0 ? ms : StuckCallGraceMs) * 1'000'000);
}

}  // namespace colonyx
