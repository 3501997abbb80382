#include "CoreTestSupport.h"
#include "Encoders.h"
#include "LzhBuilder.h"

#include <gtest/gtest.h>

using namespace unlha::core;

// Output several times the window, through windows with room beyond the method's reach (the
// library's is 128 KiB): matches reach around the window's end, and runs of every distance.
TEST(WindowWrap, LongOutputThroughWideWindows) {
    std::string data = lzhtest::MixedData(100000, 11);
    for (int d = 1; d <= 40; ++d)
        data += std::string(d, static_cast<char>('a' + d % 26)) + data.substr(1000 * d, 300);
    data += data.substr(0, 40000);
    const struct {
        const char* method;
        std::string packed;
        u32 windows[2];
    } cases[] = {
        {"-lh1-", lzhtest::EncodeLh1(data), {8192, 131072}},
        {"-lh5-", lzhtest::EncodeStaticHuffman(data, 13, 14, 4), {16384, 131072}},
        {"-lh7-", lzhtest::EncodeStaticHuffman(data, 16, 17, 5), {131072, 262144}},
        {"-lz5-", lzhtest::EncodeLz5(data), {8192, 131072}},
    };
    for (const auto& c : cases) {
        lzhtest::MemberSpec m = lzhtest::Stored("wrap.bin", data, 2);
        m.method = c.method;
        m.packed = c.packed;
        const std::string archive = lzhtest::Archive({m});
        for (u32 window : c.windows) {
            auto out = coretest::ExtractAt(archive, 0, window, 4096);
            EXPECT_EQ(out.status, Status::Ok) << c.method << " " << window;
            EXPECT_TRUE(out.data == data) << c.method << " " << window;
        }
    }
}
