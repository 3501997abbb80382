#pragma once

// MS-DOS date << 16 | time for seconds since 1970, taken as local time (16-bit Windows knows
// no time zones). Times before 1980 give 1980-01-01 00:00.
unsigned long DosTimeFromUnix(unsigned long seconds);
