// Start-up of the DOS self-extractor. DOS enters at PSP:0100 with CS=DS=ES=SS=PSP.
    .code16
    .section .text.start, "ax"
    .globl _start
_start:
    jmp 1f
    // Settings block at image offset 2 (file offset 0x22), patched by the library.
    .ascii "VBDOSSFX"
    .globl vb_stub_flags
vb_stub_flags:
    .byte 1, 0
1:
    // Check for a 386 with 8086 instructions only: FLAGS bits 12-15 are stuck at 1 on an
    // 8086 and at 0 on a 286 in real mode.
    pushf
    popw %ax
    movw %ax, %cx
    andw $0x0FFF, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    andw $0xF000, %ax
    cmpw $0xF000, %ax
    je 2f
    movw %cx, %ax
    orw $0xF000, %ax
    pushw %ax
    popf
    pushf
    popw %ax
    testw $0xF000, %ax
    jz 2f
    pushw %cx
    popf

    // Critical errors (a write-protected floppy, a drive not ready) fail the DOS call instead
    // of asking Abort, Retry, Fail. DOS restores the vector when the program ends.
    movw $0x2524, %ax
    movw $critical, %dx
    int $0x21

    cld
    movzwl %sp, %esp
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    calll main
    movb $0x4C, %ah
    int $0x21

2:  movw $no386, %dx
    movb $0x09, %ah
    int $0x21
    movw $0x4C05, %ax
    int $0x21

critical:
    movb $3, %al
    iret

no386:
    .ascii "This program needs a 386 or later.\r\n$"

    .section .note.GNU-stack, "", @progbits
