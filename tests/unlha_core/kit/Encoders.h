#pragma once

#include <string>

// Test-only encoders for methods no installed tool writes. They aim at valid streams that
// exercise every kind of code, not at good compression.
namespace lzhtest {

std::string EncodeLzs(const std::string& data);
std::string EncodeLz5(const std::string& data);
std::string EncodeLh1(const std::string& data);
// -lh4- to -lh7-: `dictionaryBits` 12..16, `positionCodes` 14/16/17, `positionBits` 4/5.
// Blocks of at most `blockCodes` codes, each with flat (complete, near-equal) code lengths.
std::string EncodeStaticHuffman(const std::string& data, int dictionaryBits, int positionCodes,
                                int positionBits, int blockCodes = 20000);

} // namespace lzhtest
