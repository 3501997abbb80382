#pragma once

#include <string>

namespace lzhtest {

// A self-extractor shaped as PMarc's own .COM: a 26-byte pseudo-header with the method "-pms-"
// and a valid checksum at offset 0 (its level byte is the 'V' of a banner), program bytes up to
// offset 2157, then `archive` up to and including its end byte, padded with 0x1A to whole
// 128-byte records.
std::string PmarcSelfExtractor(const std::string& archive);

// Where PmarcSelfExtractor puts the archive.
inline constexpr std::size_t kPmarcSfxArchiveAt = 2157;

} // namespace lzhtest
