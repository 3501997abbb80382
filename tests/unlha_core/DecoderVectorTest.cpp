#include "CoreTestSupport.h"
#include "Encoders.h"
#include "Lk7Encoder.h"
#include "LzhBuilder.h"
#include "PmEncoders.h"
#include "support/TestHome.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace unlha::core;

namespace {

// Text with repeats near and far, a run, and bytes of every value: enough to wrap every
// small window and to reach the initial ring contents.
std::string Sample() {
    std::string s = "   \x01\x01\x01\x02" + std::string(40, '\0') + "startstartstart";
    s += lzhtest::MixedData(20000, 7);
    for (int i = 0; i < 256; ++i)
        s += static_cast<char>(i);
    s += s.substr(100, 3000);
    return s;
}

struct Vector {
    const char* method;
    std::function<std::string(const std::string&)> encode;
    bool lhasa = true; // lhasa reads it
};

const Vector kVectors[] = {
    {"-lh0-", [](const std::string& d) { return d; }},
    {"-lz4-", [](const std::string& d) { return d; }},
    {"-pm0-", [](const std::string& d) { return d; }},
    {"-lh1-", lzhtest::EncodeLh1},
    {"-lh4-", [](const std::string& d) { return lzhtest::EncodeStaticHuffman(d, 12, 14, 4); }},
    {"-lh5-",
     [](const std::string& d) { return lzhtest::EncodeStaticHuffman(d, 13, 14, 4, 3000); }},
    {"-lh6-", [](const std::string& d) { return lzhtest::EncodeStaticHuffman(d, 15, 16, 5); }},
    {"-lh7-", [](const std::string& d) { return lzhtest::EncodeStaticHuffman(d, 16, 17, 5); }},
    {"-lzs-", lzhtest::EncodeLzs},
    {"-lz5-", lzhtest::EncodeLz5},
    {"-pm1-", [](const std::string& d) { return lzhtest::EncodePm1(d); }},
    {"-pm2-", [](const std::string& d) { return lzhtest::EncodePm2(d); }},
    {"-lk7-", [](const std::string& d) { return lzhtest::EncodeLk7(d, 3000); }, false},
};

std::string MakeArchive(const Vector& v, const std::string& data) {
    lzhtest::MemberSpec m = lzhtest::Stored("vector.bin", data, 1);
    m.method = v.method;
    m.packed = v.encode(data);
    return lzhtest::Archive({m});
}

} // namespace

TEST(DecoderVectors, CoreAndLhasaAgree) {
    const std::string data = Sample();
    const auto dir = vbtest::ProcessRoot() / "vectors";
    std::filesystem::create_directories(dir);
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.method);
        std::string archive = MakeArchive(v, data);
        // Our decoder, with the method's own window size and with a bigger one.
        u8 id[5];
        std::copy(v.method, v.method + 5, id);
        u32 small = MethodWindowSize(MethodFromId(id));
        for (u32 window : {small ? small : 4096u, 65536u}) {
            auto out = coretest::ExtractAt(archive, 0, window, 64);
            EXPECT_EQ(out.status, Status::Ok) << window;
            EXPECT_TRUE(out.data == data) << window;
        }
        // lhasa as the reference.
        if (!v.lhasa)
            continue;
        std::string file = (dir / (std::string(v.method + 1, 3) + ".lzh")).string();
        lzhtest::WriteFile(file, archive);
        std::string printed;
        EXPECT_EQ(coretest::Run("lhasa pq '" + file + "' 2>&1", &printed), 0);
        EXPECT_TRUE(printed == data) << "lhasa printed " << printed.size() << " bytes";
    }
}

TEST(DecoderVectors, EmptyAndTinyMembers) {
    for (const Vector& v : kVectors) {
        for (const std::string& data : {std::string(), std::string("a"), std::string(300, 'z')}) {
            auto out = coretest::ExtractAt(MakeArchive(v, data));
            EXPECT_EQ(out.status, Status::Ok) << v.method << " " << data.size();
            EXPECT_EQ(out.data, data) << v.method;
        }
    }
}

TEST(DecoderVectors, DamagedStreamsFailWithoutCrashing) {
    const std::string data = lzhtest::MixedData(6000, 3);
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(v.method);
        std::string archive = MakeArchive(v, data);
        std::size_t header = archive.size() - 1 - v.encode(data).size();
        // Cut short at several points: never Ok.
        for (std::size_t keep : {header + 1, header + 7, header + 100, archive.size() - 2}) {
            auto out = coretest::ExtractAt(archive.substr(0, keep));
            EXPECT_NE(out.status, Status::Ok) << keep;
        }
        // Flipped bytes: any error, or by chance Ok with a CRC that matched.
        for (std::size_t at = header; at < archive.size() - 1; at += 397) {
            std::string bad = archive;
            bad[at] = static_cast<char>(bad[at] ^ 0x5A);
            auto out = coretest::ExtractAt(bad);
            if (out.status == Status::Ok) {
                EXPECT_EQ(out.data, data);
            }
        }
        // A huge original size over a small stream ends with an error, not after 2^40 bytes.
        lzhtest::MemberSpec m = lzhtest::Stored("huge", data, 2);
        m.method = v.method;
        m.packed = v.encode(data);
        m.originalSize = 1ull << 40;
        m.sizes64 = true;
        auto out = coretest::ExtractAt(lzhtest::Archive({m}), 0, 65536, 4096);
        EXPECT_NE(out.status, Status::Ok);
        EXPECT_LE(out.data.size(), data.size() + 100000);
    }
}

TEST(DecoderVectors, UnknownMethodsAndSmallWindows) {
    lzhtest::MemberSpec m = lzhtest::Stored("x", "abc", 2);
    m.method = "-pm9-";
    EXPECT_EQ(coretest::ExtractAt(lzhtest::Archive({m})).status, Status::Unsupported);
    m.method = "-lh7-";
    EXPECT_EQ(coretest::ExtractAt(lzhtest::Archive({m}), 0, 32768).status, Status::WindowTooSmall);
}
