#pragma once

#include <cstdint>
#include <string>

namespace lzhtest {

// MSB-first bit writer; Finish() pads the last byte with zero bits.
class KitBitWriter {
public:
    void Put(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            acc_ = (acc_ << 1) | ((value >> i) & 1);
            if (++n_ == 8) {
                out_ += static_cast<char>(acc_);
                acc_ = 0;
                n_ = 0;
            }
        }
    }
    std::string Finish() {
        if (n_)
            Put(0, 8 - n_);
        return out_;
    }

private:
    std::string out_;
    std::uint32_t acc_ = 0;
    int n_ = 0;
};

} // namespace lzhtest
