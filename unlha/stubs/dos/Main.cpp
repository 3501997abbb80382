// The DOS self-extractor: unpacks the LZH archive appended to its own .EXE.
#include "CommandLine.h"
#include "Console.h"
#include "DosStubLayout.h"
#include "Extractor.h"
#include "Folders.h"
#include "ImageEnd.h"
#include "WindowMemory.h"
#include "unlha/stubs/common16/DosCalls.h"
#include "unlha/stubs/common16/SelfFile.h"

using namespace unlha::stubs;

extern "C" const volatile unsigned char vb_stub_flags[2];

namespace {

CommandLine options;
SelfFile archive;
SegmentWindow window;
unlha::core::u8 scanBuffer[1024];

void Usage() {
    console::Print("Usage: [folder] [/Y]\r\n /Y  replace files without asking\r\n");
}

int Fail(const char* text, int code) {
    console::Print(text);
    console::NewLine();
    return code;
}

} // namespace

extern "C" int main() {
    // Keep our one 64 KiB segment and give the rest back, for the window.
    dos::Resize(dos::DataSegment(), 0x1000);
    options.Parse();
    console::Print("LZH self-extractor for DOS (Vellumbox)\r\n");
    if (options.help) {
        Usage();
        return kDosExitOk;
    }
    if (options.bad) {
        Usage();
        return kDosExitUsage;
    }
    if (!options.self[0] || !archive.Open(options.self))
        return Fail("Cannot read this program's file.", kDosExitArchive);
    const unsigned long imageEnd = MzImageEnd(archive);
    unlha::core::fsize first = 0;
    static unlha::core::Header firstHeader;
    if (!imageEnd || unlha::core::FindArchive(archive.AsSource(), imageEnd, archive.Size(),
                                              archive.Size(), scanBuffer, sizeof scanBuffer, first,
                                              firstHeader) != unlha::core::Status::Ok)
        return Fail("No archive found.", kDosExitArchive);
    AllocateWindow(window);
    folders::TrimSeparator(options.target);
    if (options.target[0] && !folders::Make(options.target, true))
        return Fail("Cannot make the target folder.", kDosExitWrite);
    Extractor extractor(options, (vb_stub_flags[0] & kDosStubKeepPaths) != 0);
    return extractor.Run(archive, static_cast<unsigned long>(first), window);
}
