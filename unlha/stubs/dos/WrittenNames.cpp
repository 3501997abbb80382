#include "WrittenNames.h"

#include "unlha/stubs/common16/DosCalls.h"

void WrittenNames::Allocate() {
    static const unsigned short paragraphs[] = {0x1000, 0x0400, 0x0100};
    for (unsigned short p : paragraphs) {
        const int segment = dos::Allocate(p);
        if (segment > 0) {
            segment_ = static_cast<unsigned short>(segment);
            size_ = static_cast<unsigned long>(p) * 16;
            return;
        }
    }
}

void WrittenNames::Add(const char* name) {
    unsigned long n = 0;
    while (name[n])
        ++n;
    if (used_ + n + 1 > size_) {
        overflowed_ = true;
        return;
    }
    Load();
    for (unsigned long i = 0; i <= n; ++i) {
        asm volatile("movb %0, %%gs:(%1)" : : "q"(name[i]), "r"(used_ + i) : "memory");
    }
    used_ += n + 1;
    ++count_;
}

bool WrittenNames::Has(const char* name) const {
    Load();
    for (unsigned long at = 0; at < used_;) {
        unsigned long i = 0;
        while (Get(at + i) == static_cast<unsigned char>(name[i]) && name[i])
            ++i;
        if (!name[i] && !Get(at + i))
            return true;
        while (Get(at + i))
            ++i;
        at += i + 1;
    }
    return false;
}
