/* One fault per library: the build compiles this file once per kind with
 * FAULT_<KIND> defined. Each ExecAI fault lies in this library's own code,
 * unless the kind says otherwise (the _in_libc kinds, which must end the
 * program). No AIInfo, except for the AIInfo kinds: the team is named after
 * the file. */
#define _GNU_SOURCE
#include <assert.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

#include "colonyx_plugin.h"

static volatile int zero = 0;
static volatile unsigned thousand = 1000;
static volatile unsigned sink = 0;

#if defined(FAULT_STACK_OVERFLOW)
static volatile unsigned bottomless = 0xffffffffu;
static unsigned recurse(unsigned depth) {
    volatile unsigned char frame[512];
    frame[depth % sizeof frame] = (unsigned char)depth;
    if (depth == bottomless) return 0;
    return recurse(depth + 1) + frame[(depth * 7u) % sizeof frame];
}
#endif

#if defined(FAULT_HANG_IN_LIBC_CALLBACK)
static int compareForever(const void *a, const void *b) {
    (void)a;
    (void)b;
    for (;;) sink++;
    return 0;
}
#endif

static void fault(const TAntCallbacks *cb) {
    (void)cb;
#if defined(FAULT_NULL_WRITE)
    *(volatile int *)(uintptr_t)zero = 1;
#elif defined(FAULT_WILD_READ)
    sink = *(volatile unsigned *)(uintptr_t)0xdead0000u;
#elif defined(FAULT_BUS_ERROR)
    /* A mapping past the end of an empty file: touching it is a bus error. */
    int fd = memfd_create("colonyx-bus-error", 0);
    volatile unsigned char *page = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (page != MAP_FAILED) page[0] = 1;
#elif defined(FAULT_DIVISION_BY_ZERO)
    sink = thousand / (unsigned)zero;
#elif defined(FAULT_ILLEGAL_INSTRUCTION)
    __builtin_trap();
#elif defined(FAULT_ABORT)
    abort();
#elif defined(FAULT_FAILED_ASSERT)
    assert(zero == 1 && "the plug-in checks itself");
#elif defined(FAULT_STACK_OVERFLOW)
    sink = recurse(0);
#elif defined(FAULT_BAD_READ_POINTER)
    sink = (unsigned)cxDistanceTo(cb, (const TPoint *)(uintptr_t)0xdead0000u);
#elif defined(FAULT_BAD_WRITE_POINTER)
    cxGetHome(cb, (TPoint *)(uintptr_t)"read-only text");
#elif defined(FAULT_BAD_CONTEXT)
    cb->Forward.code((TAntContext)(uintptr_t)0x1234);
#elif defined(FAULT_HANG)
    for (;;) sink++;
#elif defined(FAULT_HANG_IN_CALLBACKS)
    for (;;) sink += (unsigned)cxGetEnergy(cb);
#elif defined(FAULT_CRASH_IN_LIBC)
    const char *volatile text = NULL;
    sink = (unsigned)strlen(text);
#elif defined(FAULT_HANG_IN_LIBC)
    for (;;) pause(); /* every signal returns to the C library first */
#elif defined(FAULT_HANG_IN_LIBC_CALLBACK)
    int items[4] = {4, 3, 2, 1};
    qsort(items, 4, sizeof items[0], compareForever);
#elif defined(FAULT_HEAP_CORRUPTION)
    char *volatile block = malloc(64);
    free(block);
    free(block);
#elif defined(FAULT_INFO_CRASH) || defined(FAULT_INFO_HANG)
    /* ExecAI is fine; AIInfo fails. */
#else
#error "no FAULT_<KIND> given"
#endif
}

CX_EXPORT void ExecAI(TAntCallbacks callbacks, TAntMemory *memory) {
    memory->bytes[0]++; /* counts the calls */
    fault(&callbacks);
}

#if defined(FAULT_INFO_CRASH) || defined(FAULT_INFO_HANG)
CX_EXPORT void AIInfo(TAIInfo *info) {
#if defined(FAULT_INFO_CRASH)
    *(volatile int *)(uintptr_t)zero = 1;
#else
    for (;;) sink++;
#endif
    cxSetShortString(&info->Name, "Never named");
}
#endif
