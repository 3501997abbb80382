#include "unlha/core/Method.h"

namespace unlha::core {
namespace {

// A stub may leave methods out (UNLHA_NO_PM1, UNLHA_NO_PM2, UNLHA_NO_LK7) to stay small.
#ifdef UNLHA_NO_PM1
constexpr bool kPm1 = false;
#else
constexpr bool kPm1 = true;
#endif
#ifdef UNLHA_NO_PM2
constexpr bool kPm2 = false;
#else
constexpr bool kPm2 = true;
#endif
#ifdef UNLHA_NO_LK7
constexpr bool kLk7 = false;
#else
constexpr bool kLk7 = true;
#endif

struct Entry {
    char id[4]; // the three letters between the dashes
    Method method;
    u32 window;
    bool supported;
};

constexpr Entry kMethods[] = {
    {"lh0", Method::Lh0, 0, true},     {"lh1", Method::Lh1, 4096, true},
    {"lh4", Method::Lh4, 4096, true},  {"lh5", Method::Lh5, 8192, true},
    {"lh6", Method::Lh6, 32768, true}, {"lh7", Method::Lh7, 65536, true},
    {"lhd", Method::Lhd, 0, true},     {"lzs", Method::Lzs, 2048, true},
    {"lz4", Method::Lz4, 0, true},     {"lz5", Method::Lz5, 4096, true},
    {"pm0", Method::Pm0, 0, true},     {"pm1", Method::Pm1, 16384, kPm1},
    {"pm2", Method::Pm2, 8192, kPm2},  {"lk7", Method::Lk7, 65536, kLk7},
};

const Entry* Find(Method m) {
    for (const Entry& e : kMethods)
        if (e.method == m)
            return &e;
    return nullptr;
}

} // namespace

Method MethodFromId(const u8 id[5]) {
    if (id[0] != '-' || id[4] != '-')
        return Method::Unknown;
    for (const Entry& e : kMethods)
        if (id[1] == static_cast<u8>(e.id[0]) && id[2] == static_cast<u8>(e.id[1]) &&
            id[3] == static_cast<u8>(e.id[2]))
            return e.method;
    return Method::Unknown;
}

u32 MethodWindowSize(Method m) {
    const Entry* e = Find(m);
    return e ? e->window : 0;
}

bool MethodSupported(Method m) {
    const Entry* e = Find(m);
    return e && e->supported;
}

} // namespace unlha::core
