#pragma once

// MS-DOS date << 16 | time for seconds since 1970 (taken as local time; DOS knows no zones).
// Times before 1980 give 1980-01-01 00:00, times after 2107 the last DOS date.
namespace dos {

unsigned long TimeFromUnix(unsigned long seconds);

} // namespace dos
