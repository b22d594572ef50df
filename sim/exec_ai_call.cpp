#include "exec_ai_call.h"

#include <cstring>

#if defined(__x86_64__) && defined(__ELF__)

// colonyx_call_with_table(execAI: rdi, codes: rsi, context: rdx, memory: rcx).
// The 512-byte table is a by-value argument of class MEMORY: it lies at the
// stack pointer at the call, written here as 32 entries (code, context) of
// 16 bytes. The frame is described for the unwinder, so exceptions and the
// fault guard's stack walk pass through it.
asm(R"(
    .pushsection .text
    .p2align 4
    .globl colonyx_call_with_table
    .hidden colonyx_call_with_table
    .type colonyx_call_with_table, @function
colonyx_call_with_table:
    .cfi_startproc
    subq $520, %rsp
    .cfi_adjust_cfa_offset 520
    movq %rdi, %rax
    movq %rdx, %xmm1
    punpcklqdq %xmm1, %xmm1
    .irp entry, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
    movq \entry*16(%rsi), %xmm0
    punpcklqdq %xmm1, %xmm0
    movaps %xmm0, \entry*16(%rsp)
    .endr
    movq %rcx, %rdi
    call *%rax
    addq $520, %rsp
    .cfi_adjust_cfa_offset -520
    ret
    .cfi_endproc
    .size colonyx_call_with_table, .-colonyx_call_with_table
    .popsection
)");

extern "C" void colonyx_call_with_table(TExecAI execAI, const TAntCallbacks* codes, void* context,
                                        TAntMemory* memory);

namespace colonyx {

void CallWithTable(TExecAI execAI, const TAntCallbacks& codes, void* context, TAntMemory* memory) {
    static_assert(sizeof(TAntCallbacks) == 512 && sizeof(void*) == 8);
    colonyx_call_with_table(execAI, &codes, context, memory);
}

}  // namespace colonyx

#else

namespace colonyx {

void CallWithTable(TExecAI execAI, const TAntCallbacks& codes, void* context, TAntMemory* memory) {
    TAntCallbacks table = codes;
    auto* entries = reinterpret_cast<unsigned char*>(&table);
    for (size_t i = 0; i < 32; ++i) std::memcpy(entries + (2 * i + 1) * sizeof(void*), &context, sizeof context);
    execAI(table, memory);
}

}  // namespace colonyx

#endif
