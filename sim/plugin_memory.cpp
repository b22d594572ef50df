#include "plugin_memory.h"

#include <atomic>

#include "plugin_guard.h"

namespace colonyx {

namespace {

// A plain byte loop: the compiler cannot turn it into a library call, and the
// address sanitizer leaves it alone, so a wild pointer faults here, in the
// program's own code, where the guard recognises the copy.
__attribute__((noinline, no_sanitize("address"))) void copyBytes(unsigned char* dst, const unsigned char* src,
                                                                  size_t n) {
    for (size_t i = 0; i < n; ++i) static_cast<volatile unsigned char*>(dst)[i] = static_cast<const volatile unsigned char*>(src)[i];
}

void guardedCopy(void* dst, const void* src, size_t n, const char* callback, bool writes) {
    PluginCallGuard* call = CurrentPluginCall();
    if (call != nullptr) {
        call->copyCallback_ = callback;
        call->copyWrites_ = writes ? 1 : 0;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        call->inCopy_ = 1;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    copyBytes(static_cast<unsigned char*>(dst), static_cast<const unsigned char*>(src), n);
    if (call != nullptr) {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        call->inCopy_ = 0;
    }
}

}  // namespace

void ReadPluginMemory(void* dst, const void* src, size_t n, const char* callback) {
    guardedCopy(dst, src, n, callback, false);
}

void WritePluginMemory(void* dst, const void* src, size_t n, const char* callback) {
    guardedCopy(dst, src, n, callback, true);
}

}  // namespace colonyx
