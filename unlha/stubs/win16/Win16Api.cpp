#include "Win16Api.h"

extern "C" {
unsigned short vb_instance;
char vb_command_line[128];
}

namespace win16 {

// Win16 functions take Pascal arguments and keep SI, DI, BP and DS only in their low halves,
// so the whole registers are saved around the far call, and ES and the top of ESP are set
// back to what the compiler expects.
#define VB_FAR_CALL(slot)                                                                          \
    "lcallw *%%cs:" slot "\n\t"                                                                    \
    "movzwl %%sp, %%esp\n\t"                                                                       \
    "popl %%edi\n\t"                                                                               \
    "popl %%esi\n\t"                                                                               \
    "popl %%ebp\n\t"                                                                               \
    "pushw %%ds\n\t"                                                                               \
    "popw %%es\n\t"

u16 MessageBox(const char* text, const char* caption, u16 type) {
    unsigned long result, b = reinterpret_cast<unsigned long>(text),
                          c = reinterpret_cast<unsigned long>(caption), d = type;
    asm volatile("pushl %%ebp\n\t"
                 "pushl %%esi\n\t"
                 "pushl %%edi\n\t"
                 "pushw $0\n\t"
                 "pushw %%ds\n\t"
                 "pushw %w1\n\t"
                 "pushw %%ds\n\t"
                 "pushw %w2\n\t"
                 "pushw %w3\n\t" VB_FAR_CALL("vb_imp_MessageBox")
                 : "=a"(result), "+b"(b), "+c"(c), "+d"(d)
                 :
                 : "memory", "cc");
    return static_cast<u16>(result);
}

u16 GetModuleFileName(char* buffer, u16 size) {
    unsigned long result, b = reinterpret_cast<unsigned long>(buffer), c = size;
    asm volatile("pushl %%ebp\n\t"
                 "pushl %%esi\n\t"
                 "pushl %%edi\n\t"
                 "pushw vb_instance\n\t"
                 "pushw %%ds\n\t"
                 "pushw %w1\n\t"
                 "pushw %w2\n\t" VB_FAR_CALL("vb_imp_GetModuleFileName")
                 : "=a"(result), "+b"(b), "+c"(c)
                 :
                 : "edx", "memory", "cc");
    return static_cast<u16>(result);
}

bool IsDbcsLeadByte(unsigned char c) {
    unsigned long result, b = c;
    asm volatile("pushl %%ebp\n\t"
                 "pushl %%esi\n\t"
                 "pushl %%edi\n\t"
                 "pushw %w1\n\t" VB_FAR_CALL("vb_imp_IsDBCSLeadByte")
                 : "=a"(result), "+b"(b)
                 :
                 : "ecx", "edx", "memory", "cc");
    return (result & 0xFFFF) != 0;
}

u16 AllocateSegment(unsigned long bytes) {
    unsigned long handle, b = bytes & 0xFFFF, c = bytes >> 16;
    asm volatile("pushl %%ebp\n\t"
                 "pushl %%esi\n\t"
                 "pushl %%edi\n\t"
                 "pushw $0x0040\n\t" // GMEM_FIXED | GMEM_ZEROINIT
                 "pushw %w2\n\t"
                 "pushw %w1\n\t" VB_FAR_CALL("vb_imp_GlobalAlloc")
                 : "=a"(handle), "+b"(b), "+c"(c)
                 :
                 : "edx", "memory", "cc");
    handle &= 0xFFFF;
    if (!handle)
        return 0;
    unsigned long selector, h = handle;
    asm volatile("pushl %%ebp\n\t"
                 "pushl %%esi\n\t"
                 "pushl %%edi\n\t"
                 "pushw %w1\n\t" VB_FAR_CALL("vb_imp_GlobalLock")
                 : "=d"(selector), "+b"(h)
                 :
                 : "eax", "ecx", "memory", "cc");
    return static_cast<u16>(selector);
}

} // namespace win16
