#pragma once

#include <string>

// Test-only encoders of PMarc's -pm1- and -pm2- streams. Valid streams that use every kind of
// field, not good compression.
namespace lzhtest {

// -pm2-: symbol tables fitted to each stretch between update points; `keepEvery` > 0 keeps the
// tables (flag 0) at every keepEvery-th update point from 4096 on.
std::string EncodePm2(const std::string& data, int keepEvery = 3);

// -pm1- with class tree `tree` (0..31), or the cheapest tree that can send every literal when
// `tree` is -1 or cannot. Copies are found up to `maxDistance` back.
std::string EncodePm1(const std::string& data, int tree = -1, int maxDistance = 10815);

} // namespace lzhtest
