#include "unlha/sfx/StubSet.h"

#include <gtest/gtest.h>

#if __has_include("unlha/stubs/dos/DosStubMethods.h")
#include "unlha/stubs/dos/DosStubMethods.h"
#define HAVE_DOS_METHODS 1
#endif
#if __has_include("unlha/stubs/win16/Win16StubMethods.h")
#include "unlha/stubs/win16/Win16StubMethods.h"
#define HAVE_WIN16_METHODS 1
#endif
#if __has_include("unlha/stubs/win32/Win32StubMethods.h")
#include "unlha/stubs/win32/Win32StubMethods.h"
#define HAVE_WIN32_METHODS 1
#endif

using unlha::StubKind;
using unlha::core::Method;

namespace {

template <std::size_t N> bool In(const Method (&set)[N], Method m) {
    for (Method x : set)
        if (x == m)
            return true;
    return false;
}

const Method kAll[] = {Method::Lh0, Method::Lh1, Method::Lh4, Method::Lh5, Method::Lh6,
                       Method::Lh7, Method::Lhd, Method::Lzs, Method::Lz4, Method::Lz5,
                       Method::Pm0, Method::Pm1, Method::Pm2, Method::Lk7, Method::Unknown};

} // namespace

// The library's idea of what each stub extracts matches what the stubs declare.
TEST(StubMethods, LibraryAgreesWithTheStubs) {
    for (Method m : kAll) {
#ifdef HAVE_DOS_METHODS
        EXPECT_EQ(unlha::StubSupports(StubKind::Dos, m), In(unlha::stubs::kDosStubMethods, m));
#endif
#ifdef HAVE_WIN16_METHODS
        EXPECT_EQ(unlha::StubSupports(StubKind::Win16, m), In(unlha::stubs::kWin16StubMethods, m));
#endif
#ifdef HAVE_WIN32_METHODS
        EXPECT_EQ(unlha::StubSupports(StubKind::Win32, m), In(unlha::stubs::kWin32StubMethods, m));
#endif
        // A stub never claims what the core cannot decode.
        for (StubKind k : {StubKind::Dos, StubKind::Win16, StubKind::Win32}) {
            if (unlha::StubSupports(k, m)) {
                EXPECT_TRUE(unlha::core::MethodSupported(m));
            }
        }
    }
}
