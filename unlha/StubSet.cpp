#include "unlha/StubSet.h"

namespace unlha {
namespace {

using core::Method;

// The DOS and 16-bit Windows stubs hold the small decoders only; the 32-bit Windows stub
// has everything the core decodes.
constexpr Method kDosMethods[] = {Method::Lh0, Method::Lh4, Method::Lh5,
                                  Method::Lh6, Method::Lh7, Method::Lhd};
constexpr Method kWin16Methods[] = {Method::Lh0, Method::Lh4, Method::Lh5,
                                    Method::Lh6, Method::Lh7, Method::Lhd};
constexpr Method kWin32Methods[] = {Method::Lh0, Method::Lh1, Method::Lh4, Method::Lh5,
                                    Method::Lh6, Method::Lh7, Method::Lhd, Method::Lzs,
                                    Method::Lz4, Method::Lz5, Method::Pm0};

template <std::size_t N> bool In(const Method (&set)[N], Method m) {
    for (Method x : set)
        if (x == m)
            return true;
    return false;
}

} // namespace

std::optional<stubs::StubImage> StubFor(StubKind kind) {
    switch (kind) {
    case StubKind::Dos:
#ifdef VB_HAVE_STUB_DOS
        return stubs::DosStub();
#else
        return std::nullopt;
#endif
    case StubKind::Win16:
#ifdef VB_HAVE_STUB_WIN16
        return stubs::Win16Stub();
#else
        return std::nullopt;
#endif
    case StubKind::Win32:
#ifdef VB_HAVE_STUB_WIN32
        return stubs::Win32Stub();
#else
        return std::nullopt;
#endif
    }
    return std::nullopt;
}

bool StubSupports(StubKind kind, core::Method method) {
    switch (kind) {
    case StubKind::Dos:
        return In(kDosMethods, method);
    case StubKind::Win16:
        return In(kWin16Methods, method);
    case StubKind::Win32:
        return In(kWin32Methods, method);
    }
    return false;
}

} // namespace unlha
