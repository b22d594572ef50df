# A genuine 32-bit (ELFCLASS32, i386) shared library exporting ExecAI.
        .text
        .globl ExecAI
        .type ExecAI, @function
ExecAI:
        ret
        .size ExecAI, .-ExecAI
        .section .note.GNU-stack,"",@progbits
