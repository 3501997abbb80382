/*
 * Tells, for each stub kind, which bytes start the output and which methods its stub can unpack.
 * Two separate build-time choices feed this: a VB_HAVE_STUB_ macro decides whether an image is
 * available, while the presence of a stub's header decides where its method list comes from.
 * MakeSelfExtractor gives up when there is no image, then writes the stub's bytes and holds the
 * members against the list.
 */
#include "unlha/sfx/StubSet.h"

#include "unlha/sfx/NeModuleName.h"

// Each stub folder declares what its stub extracts; without the folder, the set it had when
// this was written stands in.
#if __has_include("unlha/stubs/dos/DosStubMethods.h")
#include "unlha/stubs/dos/DosStubMethods.h"
#define VB_DOS_METHODS 1
#endif
#if __has_include("unlha/stubs/win16/Win16StubMethods.h")
#include "unlha/stubs/win16/Win16StubMethods.h"
#define VB_WIN16_METHODS 1
#endif
#if __has_include("unlha/stubs/win32/Win32StubMethods.h")
#include "unlha/stubs/win32/Win32StubMethods.h"
#define VB_WIN32_METHODS 1
#endif

namespace unlha {
namespace {

using core::Method;

#ifdef VB_DOS_METHODS
// A reference keeps the array's length in its type, from which In() deduces N; a pointer would
// lose it.
constexpr const auto& kDosMethods = stubs::kDosStubMethods;
#else
// Lh1, Lzs and Lz5 are in the Windows fallbacks but not here, so with this list such a member is
// refused for a DOS output, or left out under -gu0.
constexpr Method kDosMethods[] = {Method::Lh0, Method::Lh4, Method::Lh5, Method::Lh6,
                                  Method::Lh7, Method::Lhd, Method::Lz4, Method::Pm0};
#endif
#ifdef VB_WIN16_METHODS
constexpr const auto& kWin16Methods = stubs::kWin16StubMethods;
#else
constexpr Method kWin16Methods[] = {Method::Lh0, Method::Lh1, Method::Lh4, Method::Lh5,
                                    Method::Lh6, Method::Lh7, Method::Lhd, Method::Lzs,
                                    Method::Lz4, Method::Lz5, Method::Pm0};
#endif
#ifdef VB_WIN32_METHODS
constexpr const auto& kWin32Methods = stubs::kWin32StubMethods;
#else
constexpr Method kWin32Methods[] = {Method::Lh0, Method::Lh1, Method::Lh4, Method::Lh5,
                                    Method::Lh6, Method::Lh7, Method::Lhd, Method::Lzs,
                                    Method::Lz4, Method::Lz5, Method::Pm0};
#endif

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

std::string StubBytesFor(StubKind kind, stubs::StubImage stub, const std::string& outName) {
    // Copied because the embedded image is const and the module name differs per output. The
    // explicit size keeps zero bytes inside the image from ending the string early.
    std::string bytes(reinterpret_cast<const char*>(stub.data), stub.size);
    if (kind == StubKind::Win16)
        SetNeModuleName(bytes, NeModuleName(outName));
    return bytes;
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
