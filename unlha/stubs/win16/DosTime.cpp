#include "DosTime.h"

unsigned long DosTimeFromUnix(unsigned long seconds) {
    const unsigned long kFrom1980 = 315532800ul;
    if (seconds < kFrom1980)
        return (1ul << 21) | (1ul << 16);
    unsigned long days = seconds / 86400;
    unsigned long rest = seconds % 86400;
    // civil date from days since 1970 (years 1980 to 2107 fit the DOS date)
    unsigned long z = days + 719468;
    unsigned long era = z / 146097;
    unsigned long doe = z - era * 146097;
    unsigned long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    unsigned long year = yoe + era * 400;
    unsigned long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned long mp = (5 * doy + 2) / 153;
    unsigned long day = doy - (153 * mp + 2) / 5 + 1;
    unsigned long month = mp < 10 ? mp + 3 : mp - 9;
    if (month <= 2)
        ++year;
    if (year > 2107)
        year = 2107;
    unsigned long date = ((year - 1980) << 9) | (month << 5) | day;
    unsigned long time = ((rest / 3600) << 11) | (((rest / 60) % 60) << 5) | ((rest % 60) / 2);
    return date << 16 | time;
}
