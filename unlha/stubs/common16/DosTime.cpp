#include "unlha/stubs/common16/DosTime.h"

namespace dos {

unsigned long TimeFromUnix(unsigned long seconds) {
    constexpr unsigned long k1980 = 315532800; // 1980-01-01 00:00:00
    static const unsigned char kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (seconds < k1980)
        seconds = k1980;
    unsigned long days = (seconds - k1980) / 86400;
    const unsigned long rest = seconds % 86400;
    unsigned long year = 0; // since 1980; every fourth year is a leap year, but not 2100
    for (;;) {
        const unsigned long length = year % 4 || year == 120 ? 365 : 366;
        if (days < length)
            break;
        days -= length;
        ++year;
    }
    unsigned long month = 0;
    for (;;) {
        const unsigned long length =
            kMonthDays[month] + (month == 1 && year % 4 == 0 && year != 120 ? 1 : 0);
        if (days < length || month == 11)
            break;
        days -= length;
        ++month;
    }
    if (year > 127)
        return 0xFF9FBF7DUL; // 2107-12-31 23:59:58
    const unsigned long date = (year << 9) | ((month + 1) << 5) | (days + 1);
    const unsigned long time =
        ((rest / 3600) << 11) | (((rest / 60) % 60) << 5) | ((rest % 60) / 2);
    return (date << 16) | time;
}

} // namespace dos
