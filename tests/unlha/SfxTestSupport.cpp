#include "SfxTestSupport.h"

#include "LzhBuilder.h"
#include "unlha/sfx/StubSet.h"

#include <algorithm>

namespace unlhatest {

std::string MixedMethodArchive() {
    const std::string text = lzhtest::MixedData(5000, 9);
    auto plain = lzhtest::Stored("plain.txt", text, 1);
    auto lh2 = lzhtest::Stored("lh2.txt", text, 1);
    lh2.method = "-lh2-";
    auto lh3 = lzhtest::Stored("lh3.txt", text, 1);
    lh3.method = "-lh3-";
    return lzhtest::Archive({plain, lh2, lh3});
}

static unlha::StubKind Kind(int kind) {
    return kind == 0   ? unlha::StubKind::Dos
           : kind == 1 ? unlha::StubKind::Win16
                       : unlha::StubKind::Win32;
}

bool HaveStub(int kind) {
    return unlha::StubFor(Kind(kind)).has_value();
}

std::string ArchivePart(const fs::path& exe, int kind) {
    std::string bytes = lzhtest::ReadFile(exe.string());
    auto stub = unlha::StubFor(Kind(kind));
    if (!stub || bytes.size() < stub->size ||
        bytes.compare(0, stub->size,
                      unlha::StubBytesFor(Kind(kind), *stub, exe.filename().string())) != 0)
        return {};
    return bytes.substr(stub->size);
}

std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace unlhatest
