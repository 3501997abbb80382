#pragma once

#include <cstddef>

namespace unlha::stubs {

// A self-extractor stub as built for its target, embedded in the library.
struct StubImage {
    const unsigned char* data;
    std::size_t size;
};

// Each is defined by the library vb_stub_<kind>; the library links only the kinds that exist.
StubImage DosStub();
StubImage Win16Stub();
StubImage Win32Stub();

} // namespace unlha::stubs
