#include "WrittenNames.h"

#include "unlha/stubs/common16/DosCalls.h"

void WrittenNames::Allocate() {
    static const unsigned short paragraphs[] = {0x1000, 0x0400, 0x0100};
    for (unsigned short p : paragraphs) {
        const int segment = dos::Allocate(p);
        if (segment > 0) {
            segment_ = static_cast<unsigned short>(segment);
            size_ = static_cast<unsigned short>(p * 16 - 1);
            return;
        }
    }
}

void WrittenNames::Add(const char* name) {
    unsigned short n = 0;
    while (name[n])
        ++n;
    if (n >= size_ - used_) {
        overflowed_ = true;
        return;
    }
    Load();
    for (unsigned short i = 0; i <= n; ++i) {
        const unsigned short at = used_ + i;
        asm volatile("movb %0, %%gs:(%1)" : : "q"(name[i]), "b"(at) : "memory");
    }
    used_ += n + 1;
}

bool WrittenNames::Has(const char* name) const {
    Load();
    for (unsigned short at = 0; at < used_;) {
        unsigned short i = 0;
        while (Get(at + i) == static_cast<unsigned char>(name[i]) && name[i])
            ++i;
        if (!name[i] && !Get(at + i))
            return true;
        while (Get(at + i))
            ++i;
        at = static_cast<unsigned short>(at + i + 1);
    }
    return false;
}
