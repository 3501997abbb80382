#include "HostileArchive.h"

namespace lzhtest {
namespace {

HostileMember Make(const std::string& label, int level, const std::string& directory,
                   const std::string& name) {
    MemberSpec m = Stored(name, label, level);
    m.directory = directory;
    return {label, m};
}

} // namespace

std::vector<HostileMember> HostileMembers() {
    const std::string table = "\x95\x5c"; // 表, second byte 0x5C
    return {
        Make("H1", 2, "\xff\xffTOP\xff", "H1.TXT"),
        Make("H2", 2, "..\xff..\xff", "H2.TXT"),
        Make("H3", 2,
             "\xff"
             "C:\xff"
             "D1\xff",
             "H3.TXT"),
        Make("H4", 0, "", "\\H4.TXT"),
        Make("H5", 0, "", "/D2/H5.TXT"),
        Make("H6", 2, table + "\xff", "H6.TXT"),
        Make("H7", 0, "", table + "\\..\\H7.TXT"),
        Make("H8", 0, "", "..\xff..\xffH8.TXT"),
        Make("H9", 2, "A\xff.\xff", "..\\H9.TXT"),
        Make("H10", 1, "", "C:..\\H10.TXT"),
        Make("H11", 2, "\xff..\xff\xff", "."),
        Make("H12", 0, "", "D3\\" + table + "\\/\\H12.TXT"),
    };
}

std::string HostileArchive() {
    std::vector<MemberSpec> all;
    for (const auto& m : HostileMembers())
        all.push_back(m.member);
    all.push_back(Stored("LAST.TXT", "last", 2));
    return Archive(all);
}

} // namespace lzhtest
