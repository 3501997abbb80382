#pragma once

// The names of the files this run has written, as the member paths below the target folder,
// kept in a DOS memory block of their own (reached through GS, which nothing else uses).
class WrittenNames {
public:
    // Takes the largest block DOS can give of 64, 16 or 4 KiB; with none every name overflows.
    void Allocate();
    void Add(const char* name);
    bool Has(const char* name) const;
    // Whether a name did not fit: then Has() may miss a name this run wrote.
    bool Overflowed() const { return overflowed_; }

private:
    void Load() const { asm volatile("movw %w0, %%gs" : : "r"(segment_)); }
    unsigned char Get(unsigned short at) const {
        unsigned char c;
        asm volatile("movb %%gs:(%1), %0" : "=q"(c) : "b"(at) : "memory");
        return c;
    }

    unsigned short segment_ = 0;
    unsigned short size_ = 0; // less one byte of the block, so that it fits 16 bits
    unsigned short used_ = 0; // NUL-terminated names, one after the other
    bool overflowed_ = false;
};
