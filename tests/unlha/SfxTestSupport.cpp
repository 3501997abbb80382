#include "SfxTestSupport.h"

#include "Encoders.h"
#include "LzhBuilder.h"
#include "unlha/StubSet.h"

#include <algorithm>

namespace unlhatest {

std::string MixedMethodArchive() {
    const std::string text = lzhtest::MixedData(5000, 9);
    auto plain = lzhtest::Stored("plain.txt", text, 1);
    auto lzs = lzhtest::Stored("larc.txt", text, 1);
    lzs.method = "-lzs-";
    lzs.packed = lzhtest::EncodeLzs(text);
    auto lh1 = lzhtest::Stored("old.txt", text, 1);
    lh1.method = "-lh1-";
    lh1.packed = lzhtest::EncodeLh1(text);
    return lzhtest::Archive({plain, lzs, lh1});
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
                      std::string(reinterpret_cast<const char*>(stub->data), stub->size)) != 0)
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
