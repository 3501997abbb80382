#pragma once

#include <string>
#include <vector>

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

// One code of -lh4- to -lh7-: a literal (length 0) or a match of `length` (3..256) bytes
// `distance` (1 or more) back.
struct LhCode {
    int literal;
    int length;
    unsigned distance;
};
// -lh4- to -lh7- of the given codes, with each block's code lengths fitted to its counts (a
// Huffman code of at most 16 bits, runs of unused symbols, and a table of one used symbol in
// its short form), so that codes of many lengths occur.
std::string EncodeStaticHuffmanCodes(const std::vector<LhCode>& codes, int positionCodes,
                                     int positionBits, int blockCodes);

} // namespace lzhtest
