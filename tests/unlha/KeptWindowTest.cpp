// One archive's members share one window: the blanks a match reaches before a member's start
// must be there for every member, whatever the members before it wrote.
#include "Encoders.h"
#include "LibFixture.h"
#include "LzhBuilder.h"
#include "unlha/archive/ArchiveFile.h"

#include <gtest/gtest.h>

namespace {

using unlha::core::Status;

struct Method {
    const char* id;
    int dictionaryBits, positionCodes, positionBits;
};
const Method kLh5{"-lh5-", 13, 14, 4}, kLh6{"-lh6-", 15, 16, 5}, kLh7{"-lh7-", 16, 17, 5};

struct Case {
    lzhtest::MemberSpec member;
    std::string data;
};

Case Packed(const std::string& method, const std::string& data, const std::string& packed) {
    auto m = lzhtest::Stored("m" + std::to_string(data.size()), data, 1);
    m.method = method;
    m.packed = packed;
    return {m, data};
}

// Matches from before the start, up to the method's whole reach, between a few literals.
Case BeforeTheStart(const Method& m) {
    const unsigned reach = 1u << (m.positionCodes - 1);
    const std::vector<lzhtest::LhCode> codes = {
        {'a', 0, 0},          {0, 256, reach}, {'b', 0, 0},  {0, 40, reach / 2 + 3},
        {0, 17, reach - 300}, {'c', 0, 0},     {0, 3, 2000}, {0, 256, reach - 1},
        {'d', 0, 0},          {0, 30, 5}};
    std::string data;
    for (const auto& c : codes) {
        if (!c.length)
            data += static_cast<char>(c.literal);
        for (int k = 0; k < c.length; ++k) {
            const long from = static_cast<long>(data.size()) - static_cast<long>(c.distance);
            data += from < 0 ? ' ' : data[static_cast<std::size_t>(from)];
        }
    }
    return Packed(m.id, data,
                  lzhtest::EncodeStaticHuffmanCodes(codes, m.positionCodes, m.positionBits, 4));
}

// Mixed data that writes the window up to `size` bytes (around it, when larger).
Case Writing(const Method& m, std::size_t size) {
    const std::string data = lzhtest::MixedData(size, static_cast<std::uint32_t>(size));
    return Packed(
        m.id, data,
        lzhtest::EncodeStaticHuffman(data, m.dictionaryBits, m.positionCodes, m.positionBits));
}

} // namespace

TEST(KeptWindow, EveryMemberSeesBlanksBeforeItsStart) {
    const std::string ring = lzhtest::MixedData(3000, 5);
    const std::vector<Case> cases = {
        BeforeTheStart(kLh5),
        Writing(kLh5, 127 << 10), // into -lh5-'s reach at the window's end
        BeforeTheStart(kLh5),
        BeforeTheStart(kLh7),
        Writing(kLh5, 70 << 10), // into -lh7-'s only
        BeforeTheStart(kLh5),
        BeforeTheStart(kLh7),
        BeforeTheStart(kLh6),
        Packed("-lz5-", ring, lzhtest::EncodeLz5(ring)), // sets up a ring of its own
        BeforeTheStart(kLh5),
        Writing(kLh6, 200 << 10), // around the window
        BeforeTheStart(kLh6),
        Packed("-lzs-", ring, lzhtest::EncodeLzs(ring)),
        Packed("-lh1-", ring, lzhtest::EncodeLh1(ring)),
        BeforeTheStart(kLh7),
        Writing(kLh7, (128 << 10) - 200), // ends just short of the window's end
        BeforeTheStart(kLh5),
    };
    std::vector<lzhtest::MemberSpec> members;
    for (const auto& c : cases)
        members.push_back(c.member);
    const auto path = unlhatest::FreshDir("kept-window") / "A.LZH";
    lzhtest::WriteFile(path.string(), lzhtest::Archive(members));
    auto archive = unlha::ArchiveFile::Open(path.string());
    ASSERT_TRUE(archive);
    std::size_t at = 0;
    auto status = archive->ForEach([&](const unlha::core::Header& h) {
        std::string out;
        auto sink = [](void* self, const unlha::core::u8* data, unlha::core::u32 n) {
            static_cast<std::string*>(self)->append(reinterpret_cast<const char*>(data), n);
            return true;
        };
        EXPECT_EQ(archive->Extract(h, {&out, sink}), Status::Ok) << "member " << at;
        EXPECT_TRUE(at < cases.size() && out == cases[at].data) << "member " << at;
        ++at;
        return Status::Ok;
    });
    EXPECT_EQ(status, Status::Ok);
    EXPECT_EQ(at, members.size());
}
