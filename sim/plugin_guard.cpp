/*
 * Turns crashes and time overruns inside plug-in code back into an ordinary failure of the call. A
 * PluginCallGuard publishes itself in a thread-local pointer during Enter. The fault handler and
 * the watchdog handler read that pointer and walk the interrupted stack to check that only plug-in
 * and program frames lie above the guard. Then they jump to the guard's resume point with the
 * fault recorded, and PutOutOfMatch logs it and throws PluginFault. Code-address registries are
 * filled outside handlers and read inside them without locks. A fault that cannot be undone is
 * reported with allocation-free text and passed on.
 */
#include "plugin_guard.h"

#include <dlfcn.h>
#include <gnu/lib-names.h>
#include <link.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "ai_slot.h"
#include "plugin_failure.h"
#include "plugin_watchdog.h"
#include "text_format.h"
#include "world.h"

namespace colonyx {

// The guard of the innermost guarded call on this thread, null outside calls; initial-exec TLS
// lets signal handlers read it without the dynamic TLS resolver.
constinit thread_local PluginCallGuard* tCurrentPluginCall __attribute__((tls_model("initial-exec"))) = nullptr;

void ReportStuckCallAndExit(const PluginCallGuard& call, int64_t stuckMs);

namespace {

constexpr size_t kAltStackSize = 256 * 1024;   // stack overflows are handled on it
// An alternate stack already installed by someone else is kept when it holds at least this much.
constexpr size_t kMinAltStackSize = 64 * 1024;
// Upper bound on frames one walk examines, so even a looping chain of frames ends.
constexpr int kMaxWalkFrames = 4096;
// Status given to _exit by ReportStuckCallAndExit.
constexpr int kStuckExitStatus = 124;
// The signals onFault handles; each one's previous action is saved for passOn.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT};

// ---------------------------------------------------------------------------
// Text that a signal handler may build: no allocation, no locks.

class SafeText {
public:
    // Copies up to the NUL; a null string adds nothing, and anything past the 1536-byte buffer is
    // dropped instead of overflowing it.
    SafeText& add(const char* s) {
        while (s != nullptr && *s != '\0' && n_ < sizeof buf_) buf_[n_++] = *s++;
        return *this;
    }
    SafeText& add(const char* s, size_t len) {
        for (size_t i = 0; i < len && n_ < sizeof buf_; ++i) buf_[n_++] = s[i];
        return *this;
    }
    // Digits are produced least significant first, then appended reversed; negating through
    // uint64_t keeps INT64_MIN in range. Example: -305 stores 5, 0, 3, then writes "-" and "305".
    SafeText& dec(int64_t v) {
        char digits[24];
        size_t k = 0;
        uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        do {
            digits[k++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u != 0);
        if (v < 0) add("-");
        while (k > 0) add(&digits[--k], 1);
        return *this;
    }
    // As dec, in base 16 with a 0x prefix and no leading zeros: 255 gives 0xff.
    SafeText& hex(uintptr_t v) {
        char digits[20];
        size_t k = 0;
        do {
            digits[k++] = "0123456789abcdef"[v & 15u];
            v >>= 4;
        } while (v != 0);
        add("0x");
        while (k > 0) add(&digits[--k], 1);
        return *this;
    }
    // Retries a write interrupted by a signal and continues after partial writes; any other
    // failure or a zero-byte write stops quietly.
    void writeTo(int fd) const {
        size_t done = 0;
        while (done < n_) {
            const ssize_t w = ::write(fd, buf_ + done, n_ - done);
            if (w <= 0) {
                if (w < 0 && errno == EINTR) continue;
                return;
            }
            done += static_cast<size_t>(w);
        }
    }
    // Allocates, so it is used only outside handlers.
    std::string str() const { return std::string(buf_, n_); }

private:
    char buf_[1536];
    size_t n_ = 0;
};

// The part after the last slash, or the whole string; it returns a pointer into path and copies
// nothing.
const char* baseNameOf(const char* path) {
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p)
        if (*p == '/') base = p + 1;
    return base;
}

// ---------------------------------------------------------------------------
// Where code lies: the plug-ins (and the libraries they brought in), the
// program itself and the C library. Filled outside signal handlers, read
// inside them without locks.

enum class Region : uint8_t { Other, Plugin, Program, Libc };

struct Range {
    uintptr_t start = 0;
    uintptr_t end = 0;
};

// Fixed storage that a handler can search without allocating; an add beyond the sixteenth range is
// dropped.
struct FixedRanges {
    std::array<Range, 16> ranges{};
    size_t count = 0;
    bool contains(uintptr_t a) const {
        for (size_t i = 0; i < count; ++i)
            if (a >= ranges[i].start && a < ranges[i].end) return true;
        return false;
    }
    void add(Range r) {
        if (count < ranges.size()) ranges[count++] = r;
    }
};

// One executable range of a plug-in or a library it brought in; start is stored last with release
// order, so a reader that sees a non-zero start also sees end, owner and path.
struct PluginCode {
    std::atomic<uintptr_t> start{0};  // 0: free entry
    std::atomic<uintptr_t> end{0};
    void* owner = nullptr;            // the plug-in's handle
    char path[256] = {};
};

constexpr size_t kMaxPluginRanges = 512;
PluginCode gPluginCode[kMaxPluginRanges];
std::atomic<size_t> gPluginCodeUsed{0};  // entries at or past this index are free
// Serialises opening and closing plug-ins and guards gOpenCount; handlers never take it.
std::mutex gRegistryMutex;
// Open count per handle: ranges are registered on the first open and dropped on the last close.
std::map<void*, int> gOpenCount;

FixedRanges gProgramCode;
FixedRanges gLibcCode;
FixedRanges gAbortEntries;   // abort, raise, ... : a plug-in that calls them asks to stop
FixedRanges gAssertEntries;  // __assert_fail and its sibling

// Linear lock-free scan; an entry with start 0 is skipped, so a range stops matching as soon as it
// is forgotten.
const PluginCode* pluginCodeAt(uintptr_t a) {
    const size_t used = gPluginCodeUsed.load(std::memory_order_acquire);
    for (size_t i = 0; i < used; ++i) {
        const uintptr_t start = gPluginCode[i].start.load(std::memory_order_acquire);
        if (start != 0 && a >= start && a < gPluginCode[i].end.load(std::memory_order_relaxed)) return &gPluginCode[i];
    }
    return nullptr;
}

// Plug-in ranges are tested first, so an address in them counts as Plugin even if another list
// also holds it.
Region regionOf(uintptr_t a) {
    if (pluginCodeAt(a) != nullptr) return Region::Plugin;
    if (gProgramCode.contains(a)) return Region::Program;
    if (gLibcCode.contains(a)) return Region::Libc;
    return Region::Other;
}

// Executable segments of the loaded object that holds `address`.
struct ObjectQuery {
    uintptr_t address;
    FixedRanges* out;
};

// dl_iterate_phdr callback: if any loadable segment of this object spans q->address, records all
// its executable segments and returns 1 to stop the iteration; otherwise returns 0 to go on.
int collectObjectCode(dl_phdr_info* info, size_t, void* arg) {
    auto* q = static_cast<ObjectQuery*>(arg);
    bool holds = false;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
        if (ph.p_type == PT_LOAD && q->address >= start && q->address < start + ph.p_memsz) holds = true;
    }
    if (!holds) return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X) != 0)
            q->out->add({info->dlpi_addr + ph.p_vaddr, info->dlpi_addr + ph.p_vaddr + ph.p_memsz});
    }
    return 1;
}

struct LoadedObject {
    std::string name;
    std::vector<Range> code;
};

// Keyed by load base and name, so an object present both before and after a dlopen gives the same
// key and can be excluded.
int listObject(dl_phdr_info* info, size_t, void* arg) {
    auto* out = static_cast<std::map<std::pair<uintptr_t, std::string>, LoadedObject>*>(arg);
    LoadedObject object;
    object.name = info->dlpi_name != nullptr ? info->dlpi_name : "";
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[i];
        if (ph.p_type == PT_LOAD && (ph.p_flags & PF_X) != 0)
            object.code.push_back({info->dlpi_addr + ph.p_vaddr, info->dlpi_addr + ph.p_vaddr + ph.p_memsz});
    }
    out->emplace(std::make_pair(static_cast<uintptr_t>(info->dlpi_addr), object.name), std::move(object));
    return 0;
}

std::map<std::pair<uintptr_t, std::string>, LoadedObject> loadedObjects() {
    std::map<std::pair<uintptr_t, std::string>, LoadedObject> objects;
    dl_iterate_phdr(listObject, &objects);
    return objects;
}

// The used count is raised before start is published, so pluginCodeAt's scan already covers the
// entry by the time it can match.
void addPluginCode(void* owner, const std::string& path, Range r) {
    for (size_t i = 0; i < kMaxPluginRanges; ++i) {
        PluginCode& e = gPluginCode[i];
        if (e.start.load(std::memory_order_relaxed) != 0) continue;
        e.owner = owner;
        // Paths over 255 bytes are cut; strncpy adds no NUL when it truncates, so the last byte is
        // set by hand.
        std::strncpy(e.path, path.c_str(), sizeof e.path - 1);
        e.path[sizeof e.path - 1] = '\0';
        e.end.store(r.end, std::memory_order_relaxed);
        if (gPluginCodeUsed.load(std::memory_order_relaxed) <= i) gPluginCodeUsed.store(i + 1, std::memory_order_release);
        e.start.store(r.start, std::memory_order_release);
        return;
    }
}

// Only start is cleared, which frees the entry for both pluginCodeAt and addPluginCode;
// gPluginCodeUsed is never lowered.
void forgetPluginCode(void* owner) {
    for (size_t i = 0; i < kMaxPluginRanges; ++i) {
        PluginCode& e = gPluginCode[i];
        if (e.start.load(std::memory_order_relaxed) == 0 || e.owner != owner) continue;
        e.start.store(0, std::memory_order_release);
        e.owner = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Walking the interrupted stack, to see that nothing but plug-in code (and
// the program's own frames at the top) lies between the fault and the call
// site. Uses the unwinder, which is lock-free and allocation-free once warm.

constinit thread_local sigjmp_buf* tWalkEscape __attribute__((tls_model("initial-exec"))) = nullptr;

struct Walk {
    uintptr_t firstPc = 0;    // the interrupted instruction; 0: start at the walker's caller
    uintptr_t boundary = 0;   // an address in the guarded call's frame
    bool abortMode = false;   // the first frames are the C library's abort()

    bool started = false;
    int skipped = 0;
    int frames = 0;
    bool foreign = false;     // a frame outside plug-in and program code
    bool pastLibc = false;    // abort mode: reached the plug-in frame that called abort
    uintptr_t lastLibcPc = 0;
};

// Called for each frame, innermost first. It ends the walk on leaving the guarded call, after
// kMaxWalkFrames frames, or at the first frame that breaks the rule for the current mode.
_Unwind_Reason_Code walkStep(_Unwind_Context* ctx, void* arg) {
    Walk& w = *static_cast<Walk*>(arg);
    int beforeInsn = 0;
    uintptr_t pc = _Unwind_GetIPInfo(ctx, &beforeInsn);
    if (!w.started) {
        // Skip the handler's own frames up to the interrupted one. Started
        // from a callback (firstPc 0), the first frames are the program's.
        if (w.firstPc != 0 && pc != w.firstPc) return ++w.skipped > 64 ? _URC_END_OF_STACK : _URC_NO_REASON;
        w.started = true;
    } else {
        // The guard lives in the caller's frame and stacks grow down, so a frame whose CFA lies
        // above the guard's address is past the guarded call.
        if (_Unwind_GetCFA(ctx) > w.boundary) return _URC_END_OF_STACK;  // left the guarded call
        // A return address points after the call; one byte back keeps it inside the calling
        // function even when the call is that function's last instruction.
        if (beforeInsn == 0 && pc != 0) pc -= 1;  // a return address: look at the call itself
    }
    if (++w.frames > kMaxWalkFrames) return _URC_END_OF_STACK;
    const Region r = regionOf(pc);
    // Abort mode expects C-library frames and then a plug-in frame; any other frame, or a plug-in
    // frame before any C-library frame, makes the walk foreign. Frames after that plug-in frame
    // follow the ordinary rule.
    if (w.abortMode && !w.pastLibc) {
        if (r == Region::Libc) {
            w.lastLibcPc = pc;
        } else if (r == Region::Plugin && w.lastLibcPc != 0) {
            w.pastLibc = true;
        } else {
            w.foreign = true;
            return _URC_END_OF_STACK;
        }
        return _URC_NO_REASON;
    }
    // Ordinary rule: only plug-in and program frames may lie between the fault and the guard.
    if (r != Region::Plugin && r != Region::Program) {
        w.foreign = true;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

// A fault inside the walk itself (a stack that the plug-in wrecked) ends the
// walk; what it found so far stands.
void walkStack(Walk& w) {
    // tWalkEscape makes onFault jump back here if the unwinder itself faults; the outer value is
    // restored whichever way the walk ended.
    sigjmp_buf escape;
    sigjmp_buf* const outer = tWalkEscape;
    if (sigsetjmp(escape, 0) == 0) {
        tWalkEscape = &escape;
        _Unwind_Backtrace(walkStep, &w);
    }
    tWalkEscape = outer;
}

bool noForeignFrames(uintptr_t firstPc, uintptr_t boundary) {
    Walk w;
    w.firstPc = firstPc;
    w.boundary = boundary;
    walkStack(w);
    return !w.foreign;
}

// ---------------------------------------------------------------------------
// Installation.

struct sigaction gPrevious[NSIG];
// Read without the mutex on every call and read again under it, so the handlers are installed
// once.
std::atomic<bool> gInstalled{false};
std::mutex gInstallMutex;

// Counts frames; used only to make the unwinder load its data before any handler needs it.
_Unwind_Reason_Code countFrame(_Unwind_Context*, void* arg) {
    ++*static_cast<int*>(arg);
    return _URC_NO_REASON;
}

// Adds a C-library function's byte range, sized from its symbol entry; a size of 0 counts as one
// byte so the start still matches. Unknown names are skipped.
void addEntry(FixedRanges& into, void* lib, const char* name) {
    void* address = dlsym(lib, name);
    if (address == nullptr) return;
    Dl_info info{};
    void* entry = nullptr;
    if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) == 0 || entry == nullptr) return;
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    const auto start = reinterpret_cast<uintptr_t>(info.dli_saddr);
    into.add({start, start + (symbol->st_size > 0 ? symbol->st_size : 1)});
}

void findProgramAndLibrary();
void onFault(int sig, siginfo_t* info, void* context);
void onOverrun(int sig, siginfo_t* info, void* context);

// Once per process; every guarded call checks, so the work is kept apart.
[[gnu::cold, gnu::noinline]] void installHandlersNow() {
    std::lock_guard lock(gInstallMutex);
    if (gInstalled.load(std::memory_order_relaxed)) return;
    findProgramAndLibrary();
    int frames = 0;
    _Unwind_Backtrace(countFrame, &frames);  // loads and warms the unwinder outside any handler

    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // SA_NODEFER: the handler leaves by siglongjmp without restoring a mask,
    // so the signal must not be blocked while it runs, or a second fault of
    // the same kind would kill the program.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    action.sa_sigaction = onFault;
    for (const int sig : kFaultSignals) sigaction(sig, &action, &gPrevious[sig]);
    action.sa_sigaction = onOverrun;
    // The watchdog signal alone gets SA_RESTART, so system calls it interrupts resume instead of
    // failing with EINTR; its previous action is not kept.
    action.sa_flags |= SA_RESTART;
    sigaction(WatchdogSignal(), &action, nullptr);
    gInstalled.store(true, std::memory_order_release);
}

void installHandlers() {
    if (!gInstalled.load(std::memory_order_acquire)) installHandlersNow();
}

void findProgramAndLibrary() {
    // The program's own code is whatever object holds onFault.
    ObjectQuery program{reinterpret_cast<uintptr_t>(&onFault), &gProgramCode};
    dl_iterate_phdr(collectObjectCode, &program);
    // RTLD_NOLOAD only finds the C library if it is already loaded; if it is not found, the
    // C-library lists stay empty, and no abort can be undone.
    void* libc = dlopen(LIBC_SO, RTLD_LAZY | RTLD_NOLOAD);
    if (libc == nullptr) return;
    if (void* abortAddress = dlsym(libc, "abort")) {
        ObjectQuery library{reinterpret_cast<uintptr_t>(abortAddress), &gLibcCode};
        dl_iterate_phdr(collectObjectCode, &library);
    }
    // The assert functions are in both lists: as abort entries they allow recovery, and as assert
    // entries they mark the fault as an assertion.
    for (const char* name : {"abort", "raise", "pthread_kill", "kill", "__assert_fail", "__assert_perror_fail"})
        addEntry(gAbortEntries, libc, name);
    for (const char* name : {"__assert_fail", "__assert_perror_fail"}) addEntry(gAssertEntries, libc, name);
    // Drops only the reference taken by dlopen above.
    dlclose(libc);
}

// Each thread that calls plug-ins needs an alternate signal stack, or a stack
// overflow could not be handled at all.
struct AltStack {
    void* memory = nullptr;
    // At thread exit the alternate stack is disabled before it is unmapped, so no handler runs on
    // freed memory.
    ~AltStack() {
        if (memory == nullptr) return;
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        munmap(memory, kAltStackSize);
    }
};
thread_local AltStack tAltStack;
constinit thread_local bool tThreadReady __attribute__((tls_model("initial-exec"))) = false;

// tThreadReady is set first, so a failure below is not retried on later calls. An adequate
// existing alternate stack is kept; otherwise a new 256 KiB mapping is installed and owned by
// tAltStack.
[[gnu::cold, gnu::noinline]] void prepareThreadNow() {
    tThreadReady = true;
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0 &&
        current.ss_size >= kMinAltStackSize)
        return;
    void* memory = mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kAltStackSize;
    if (sigaltstack(&stack, nullptr) != 0) {
        munmap(memory, kAltStackSize);
        return;
    }
    tAltStack.memory = memory;
}

void prepareThread() {
    if (!tThreadReady) prepareThreadNow();
}

// ---------------------------------------------------------------------------
// Texts.

void describeSignal(SafeText& t, int sig, int code, uintptr_t address, uintptr_t pc, bool stackOverflow) {
    // Memory faults show the faulting address, SIGILL and SIGTRAP the instruction address, and
    // SIGFPE is told apart by its si_code.
    switch (sig) {
        case SIGSEGV:
            if (stackOverflow) {
                t.add("stack overflow (SIGSEGV)");
            } else {
                t.add("invalid memory access (SIGSEGV) at address ").hex(address);
            }
            break;
        case SIGBUS: t.add("bus error (SIGBUS) at address ").hex(address); break;
        case SIGFPE:
            if (code == FPE_INTDIV) {
                t.add("integer division by zero (SIGFPE)");
            } else if (code == FPE_INTOVF) {
                t.add("integer overflow (SIGFPE)");
            } else {
                t.add("arithmetic fault (SIGFPE)");
            }
            break;
        case SIGILL: t.add("illegal instruction (SIGILL) at ").hex(pc); break;
        case SIGTRAP: t.add("breakpoint trap (SIGTRAP) at ").hex(pc); break;
        case SIGABRT: t.add("abort() was called (SIGABRT)"); break;
        default: t.add("signal ").dec(sig); break;
    }
}

// ExecAI calls are named by plug-in path, team, plug-in name and step; AIInfo calls by path and
// the team being loaded.
void describeRunningCall(SafeText& t, const PluginCallGuard& call) {
    t.add("the plug-in ").add(call.slot_->Path.c_str());
    if (call.entry_ == PluginEntry::ExecAI) {
        const TShortString& name = call.slot_->Info.Name;
        t.add(" of team ").dec(call.team_).add(" (").add(name.chars, name.length).add(") was running ExecAI at step ");
        t.dec(call.step_);
    } else {
        t.add(" was running AIInfo while loading as team ").dec(call.team_);
    }
}

// Plugin appears here only when a fault in plug-in code had a foreign frame below the guard.
const char* regionText(Region r) {
    switch (r) {
        case Region::Libc: return "inside the C library";
        case Region::Program: return "inside the program";
        case Region::Plugin: return "in plug-in code called from another library";
        default: return "in a library outside the plug-in";
    }
}

// ---------------------------------------------------------------------------
// The handlers.

bool isStackOverflow(int sig, uintptr_t address, uintptr_t sp) {
    // Counts as an overflow when the fault address lies within 64 KiB of the stack pointer on
    // either side: 4 KiB below sp qualifies.
    constexpr uintptr_t near = 64 * 1024;
    return sig == SIGSEGV && address + near >= sp && address <= sp + near;
}

// Outcome of judge: whether to jump back to the guard, with which kind, whether an assertion
// caused it, and where pc lay.
struct Verdict {
    bool recover = false;
    FaultKind kind = FaultKind::None;
    bool assertion = false;
    Region where = Region::Other;
};

// Three cases can be undone: a memory fault in program code while it copies through a plug-in
// pointer, any fault in plug-in code, and an abort the plug-in asked for. Each requires that only
// allowed frames lie between the fault and the guard.
Verdict judge(PluginCallGuard& call, int sig, const siginfo_t* info, uintptr_t pc) {
    Verdict v;
    v.where = regionOf(pc);
    // The guard's own address marks the frame where every walk must stop.
    const auto boundary = reinterpret_cast<uintptr_t>(&call);
    if (call.inCopy_ && (sig == SIGSEGV || sig == SIGBUS) && v.where == Region::Program) {
        if (noForeignFrames(pc, boundary)) {
            v.recover = true;
            v.kind = FaultKind::BadPointer;
        }
        return v;
    }
    if (v.where == Region::Plugin) {
        if (noForeignFrames(pc, boundary)) {
            v.recover = true;
            v.kind = sig == SIGABRT ? FaultKind::Abort : FaultKind::Crash;
        }
        return v;
    }
    // abort() runs in the C library: it may be undone only when the plug-in
    // itself called it (or assert), not when the C library gave up on its own
    // (a corrupt heap, for one), which could leave its locks held.
    const bool sentToSelf = (info->si_code == SI_TKILL || info->si_code == SI_USER) && info->si_pid == getpid();
    if (sig == SIGABRT && v.where == Region::Libc && sentToSelf) {
        Walk w;
        w.firstPc = pc;
        w.boundary = boundary;
        w.abortMode = true;
        walkStack(w);
        // The C-library frame nearest the plug-in must be one of the listed entry points, so the
        // plug-in itself called abort, raise or assert.
        if (!w.foreign && w.pastLibc && gAbortEntries.contains(w.lastLibcPc)) {
            v.recover = true;
            v.kind = FaultKind::Abort;
            v.assertion = gAssertEntries.contains(w.lastLibcPc);
        }
    }
    return v;
}

// Hands the signal to the action in place before installation: a siginfo handler, a plain handler,
// or else the default action.
void passOn(int sig, siginfo_t* info, void* context) {
    const struct sigaction& previous = gPrevious[sig];
    if ((previous.sa_flags & SA_SIGINFO) != 0 && previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(sig, info, context);
        return;
    }
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(sig);
        return;
    }
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(sig, &fallback, nullptr);
    // A fault of an instruction comes again when the handler returns, now
    // with the default action; a sent signal has to be sent again.
    if (sig == SIGABRT || sig == SIGTRAP || info->si_code <= 0) raise(sig);
}

// Runs on the alternate stack. A fault during a stack walk only ends that walk. Inside an entered
// call, judge decides: a recoverable fault is recorded on the guard and jumps to its resume point;
// any other fault is described on standard error. A fault in registered plug-in code outside any
// call is also reported before the signal is passed on.
void onFault(int sig, siginfo_t* info, void* context) {
    if (tWalkEscape != nullptr) siglongjmp(*tWalkEscape, 1);
    // Saved so that returning from the handler leaves the interrupted code's errno unchanged.
    const int savedErrno = errno;
    const auto* uc = static_cast<const ucontext_t*>(context);
    // x86-64 registers at the fault: program counter and stack pointer.
    const auto pc = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    const auto sp = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
    const auto address = reinterpret_cast<uintptr_t>(info->si_addr);
    const bool overflow = isStackOverflow(sig, address, sp);
    PluginCallGuard* call = tCurrentPluginCall;
    if (call != nullptr && call->entered_) {
        const Verdict v = judge(*call, sig, info, pc);
        if (v.recover) {
            call->fault_ = v.kind;
            call->signal_ = sig;
            call->code_ = info->si_code;
            call->address_ = address;
            call->pc_ = pc;
            call->stackOverflow_ = overflow;
            call->assertion_ = v.assertion;
            siglongjmp(call->resume_, 1);
        }
        SafeText t;
        t.add("colonyx: fatal: ");
        describeSignal(t, sig, info->si_code, address, pc, overflow);
        t.add(" ").add(regionText(v.where)).add(" (code at ").hex(pc).add(") while ");
        describeRunningCall(t, *call);
        t.add(". A fault there cannot be undone safely; the program ends.\n");
        t.writeTo(STDERR_FILENO);
    } else if (const PluginCode* code = pluginCodeAt(pc)) {
        SafeText t;
        t.add("colonyx: fatal: ");
        describeSignal(t, sig, info->si_code, address, pc, overflow);
        t.add(" in the code of the plug-in ").add(code->path);
        t.add(" outside any call (while it was loaded, unloaded or at the end of the program); the program ends.\n");
        t.writeTo(STDERR_FILENO);
    }
    // Restored before passOn, which may return to the faulting code.
    errno = savedErrno;
    passOn(sig, info, context);
}

// The serial check ignores a watchdog signal meant for another call. The mark set here is what
// LeaveOverrunCall later looks for. The handler jumps out at once only when no copy or stack walk
// is in progress and the interrupted code and every frame down to the guard belong to plug-in or
// program.
void onOverrun(int, siginfo_t*, void* context) {
    const int savedErrno = errno;
    PluginCallGuard* call = tCurrentPluginCall;
    if (call != nullptr && call->entered_ && call->serial_ == OverrunSerialOfThisThread()) {
        call->overrun_ = 1;
        // Interrupt only the plug-in's own code; anywhere else the callbacks'
        // safe points or the next signal take it back.
        const auto* uc = static_cast<const ucontext_t*>(context);
        const auto pc = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
        if (!call->inCopy_ && tWalkEscape == nullptr && regionOf(pc) == Region::Plugin &&
            noForeignFrames(pc, reinterpret_cast<uintptr_t>(call))) {
            call->fault_ = FaultKind::Overrun;
            siglongjmp(call->resume_, 1);
        }
    }
    errno = savedErrno;
}

std::string baseName(const std::string& path) { return baseNameOf(path.c_str()); }

}  // namespace

// ---------------------------------------------------------------------------

PluginCallGuard::PluginCallGuard(World& world, TAISlot& slot, int32_t team, PluginEntry entry)
    : world_(&world), slot_(&slot), team_(team), step_(world.StepCount), entry_(entry) {}

PluginCallGuard::~PluginCallGuard() {
    if (entered_) Leave();  // a C++ exception thrown by the plug-in passes through
}

// Handlers, alternate stack and watchdog timing are ready before the guard is published; the
// signal fence keeps the compiler from moving that store above entered_.
void PluginCallGuard::Enter() {
    installHandlers();
    prepareThread();
    limitMs_ = world_->TurnLimit.count();
    // Kept so that a call guarded while another is running restores the outer guard on Leave.
    outer_ = tCurrentPluginCall;
    serial_ = WatchCallStart(this, limitMs_);
    entered_ = true;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    tCurrentPluginCall = this;
}

// Reverses Enter: the guard is withdrawn before entered_ is cleared and before the watchdog stops
// timing.
void PluginCallGuard::Leave() {
    tCurrentPluginCall = outer_;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    entered_ = false;
    WatchCallEnd();
}

// Runs after the jump back, when the guard is still entered. It restores the thread state, marks
// the slot, logs the loss and throws PluginFault. ExecAI failures are logged under the plug-in's
// name, AIInfo failures under the file name.
void PluginCallGuard::PutOutOfMatch() {
    Leave();
    slot_->OutOfMatch = true;
    const std::string who = entry_ == PluginEntry::ExecAI ? InfoName(slot_->Info) : baseName(slot_->Path);
    world_->LogLine(fault_ == FaultKind::Overrun
                        ? FormatLine("%s's AI did not return in time and is out of the match", who)
                        : FormatLine("%s's AI crashed and is out of the match", who));
    throw PluginFault(Describe());
}

// Example: an ExecAI overrun by team 2 at step 40 with a 1000 ms limit reads "The plug-in x.so of
// team 2 (name) did not return from ExecAI within 1000 ms at step 40 and was stopped. It is out of
// the match until the next Load."
std::string PluginCallGuard::Describe() const {
    const std::string file = baseName(slot_->Path);
    const char* entryName = entry_ == PluginEntry::ExecAI ? "ExecAI" : "AIInfo";
    std::string text = "The plug-in " + file;
    if (entry_ == PluginEntry::ExecAI) text += " of team " + std::to_string(team_) + " (" + InfoName(slot_->Info) + ")";
    const std::string when = entry_ == PluginEntry::ExecAI ? " at step " + std::to_string(step_)
                                                           : " while loading as team " + std::to_string(team_);
    if (fault_ == FaultKind::Overrun) {
        text += " did not return from " + std::string(entryName) + " within " + std::to_string(limitMs_) + " ms" +
                when + " and was stopped.";
    } else {
        text += " crashed";
        if (entry_ == PluginEntry::AIInfo) text += " in AIInfo";
        text += when + ": ";
        SafeText what;
        if (fault_ == FaultKind::BadPointer) {
            // A null copyCallback_ is worded as "a callback".
            what.add("it handed ").add(copyCallback_ != nullptr ? copyCallback_ : "a callback");
            what.add(copyWrites_ ? " an address that cannot be written (" : " an address that cannot be read (");
            what.hex(address_).add(")");
        } else if (fault_ == FaultKind::BadContext) {
            what.add("it called a callback with a context that is not the one of its table (").hex(address_).add(")");
        } else if (fault_ == FaultKind::Abort && assertion_) {
            what.add("an assertion failed and called abort() (SIGABRT)");
        } else {
            describeSignal(what, signal_, code_, address_, pc_, stackOverflow_);
        }
        text += what.str() + ".";
    }
    return text + " It is out of the match until the next Load.";
}

// After the watchdog has marked the current call, this jumps back to the guard if the stack from
// here to it holds only program and plug-in frames. Otherwise it returns and the call continues.
void LeaveOverrunCall() {
    PluginCallGuard* call = tCurrentPluginCall;
    if (call == nullptr || !call->overrun_) return;
    // A callback is the plug-in's own frame's callee; make sure no other
    // library (which might hold a lock) lies between here and the call site.
    if (!noForeignFrames(0, reinterpret_cast<uintptr_t>(call))) return;
    call->fault_ = FaultKind::Overrun;
    siglongjmp(call->resume_, 1);
}

// Records the context as the fault address and jumps straight to the guard, with no stack walk.
void LeaveForBadContext(const void* context) {
    PluginCallGuard* call = tCurrentPluginCall;
    call->fault_ = FaultKind::BadContext;
    call->address_ = reinterpret_cast<uintptr_t>(context);
    siglongjmp(call->resume_, 1);
}

// Compares the loaded objects before and after dlopen under the registry lock, and registers the
// executable ranges of every new object under the handle. That covers the plug-in and the
// libraries it pulled in. A repeated open of the same handle only raises its count.
void* OpenPluginLibrary(const std::string& path) {
    std::lock_guard lock(gRegistryMutex);
    const auto before = loadedObjects();
    // RTLD_NOW resolves every name at load time, so an undefined name fails here and not inside a
    // guarded call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // On failure nothing is registered.
    if (handle == nullptr) return nullptr;
    if (gOpenCount[handle]++ == 0) {
        // The plug-in and every library that came in with it count as its code.
        for (const auto& [key, object] : loadedObjects()) {
            if (before.count(key) != 0) continue;
            for (const Range& r : object.code) addPluginCode(handle, object.name, r);
        }
    }
    return handle;
}

// Ranges are forgotten before dlclose may unmap the code, so freed addresses no longer count as
// plug-in code.
void ClosePluginLibrary(void* handle) {
    if (handle == nullptr) return;
    {
        std::lock_guard lock(gRegistryMutex);
        const auto it = gOpenCount.find(handle);
        if (it != gOpenCount.end() && --it->second == 0) {
            gOpenCount.erase(it);
            forgetPluginCode(handle);
        }
    }
    dlclose(handle);
}

bool IsPluginCode(uintptr_t address) { return pluginCodeAt(address) != nullptr; }

// Builds the message with SafeText and write, then ends the process with _exit, which runs no
// atexit handlers or destructors.
void ReportStuckCallAndExit(const PluginCallGuard& call, int64_t stuckMs) {
    SafeText t;
    t.add("colonyx: fatal: ");
    describeRunningCall(t, call);
    t.add(" and has not returned for ").dec(stuckMs).add(" ms (limit ").dec(call.limitMs_);
    t.add(" ms). It is stuck inside the C library or the program, where it cannot be stopped safely; ");
    t.add("the program ends.\n");
    t.writeTo(STDERR_FILENO);
    _exit(kStuckExitStatus);
}

}  // namespace colonyx
