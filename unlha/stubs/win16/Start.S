// Start-up of the 16-bit Windows self-extractor. The NE file maps this one image twice: as the
// code segment and as the automatic data segment, so code and data share their offsets.
    .code16
    .section .text.head, "ax"

    // Instance data: InitTask keeps its stack bounds in the first 16 bytes of the data segment.
    .fill 16, 1, 0

    // Far pointers patched by the loader (imports by ordinal), read through CS. Each holds the
    // end of its fix-up chain (0xFFFF) until then.
    .globl vb_imp_InitTask, vb_imp_WaitEvent, vb_imp_InitApp, vb_imp_MessageBox
    .globl vb_imp_GetModuleFileName, vb_imp_GlobalAlloc, vb_imp_GlobalLock
    .globl vb_imp_IsDBCSLeadByte
slots:
vb_imp_InitTask:          .word 0xFFFF, 0
vb_imp_WaitEvent:         .word 0xFFFF, 0
vb_imp_InitApp:           .word 0xFFFF, 0
vb_imp_MessageBox:        .word 0xFFFF, 0
vb_imp_GetModuleFileName: .word 0xFFFF, 0
vb_imp_GlobalAlloc:       .word 0xFFFF, 0
vb_imp_GlobalLock:        .word 0xFFFF, 0
vb_imp_IsDBCSLeadByte:    .word 0xFFFF, 0
slots_end:

    // Layout block read by the NE writer (tools/ne), which also fills in the file size.
    .ascii "VB16"
    .word slots, (slots_end - slots) / 4
    .word _start, __image_end, __bss_end, vb_stack_size
    .globl vb_stub_file_size
vb_stub_file_size:
    .long 0
    // module (1 KERNEL, 2 USER) and ordinal of each slot
    .word 1, 91     // InitTask
    .word 1, 30     // WaitEvent
    .word 2, 5      // InitApp
    .word 2, 1      // MessageBox
    .word 1, 49     // GetModuleFileName
    .word 1, 15     // GlobalAlloc
    .word 1, 18     // GlobalLock
    .word 1, 207    // IsDBCSLeadByte



    .globl _start
_start:
    lcallw *%cs:vb_imp_InitTask
    orw %ax, %ax
    jz 2f
    movw %es, %dx           // PSP
    movw %di, %bp           // hInstance
    pushw %ds
    popw %es
    cld
    movw $__bss_start, %di
    movw $__bss_end, %cx
    subw %di, %cx
    xorb %al, %al
    rep stosb
    movw %bp, vb_instance

    // The command tail: length at PSP:80h, text from 81h.
    pushw %ds
    movw %dx, %ds
    movw $0x80, %si
    lodsb
    xorb %ah, %ah
    movw %ax, %cx
    cmpw $126, %cx
    jbe 1f
    movw $126, %cx
1:  movw $vb_command_line, %di
    rep movsb
    movb $0, %es:(%di)
    popw %ds

    pushw $0
    lcallw *%cs:vb_imp_WaitEvent
    pushw vb_instance
    lcallw *%cs:vb_imp_InitApp
    orw %ax, %ax
    jz 2f

    pushw %ds
    popw %es
    cld
    movzwl %sp, %esp
    calll main
    movb $0x4C, %ah
    int $0x21

2:  movw $0x4CFF, %ax
    int $0x21

    .section .note.GNU-stack, "", @progbits
