#pragma once

#include <string>

namespace lzhtest {

// Test-only encoder of LHARK's stream (-lk7-): blocks of at most `blockCodes` codes, each with
// code lengths fitted to its counts; copies of up to 514 bytes from up to 64 KiB back.
std::string EncodeLk7(const std::string& data, int blockCodes = 20000);

} // namespace lzhtest
