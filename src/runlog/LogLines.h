#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Every line the program writes to the run log. Conversion lines begin with one ideographic
// space (U+3000); the header and the closing lines do not.
namespace vellum::runlog::lines {

inline constexpr std::string_view LzhCreating = "　ＬＺＨ自己解凍作成中です";
inline constexpr std::string_view LzhChecking = "　ＬＺＨ確認中です";
inline constexpr std::string_view SkippedBefore = "　スキップされたファイルが";
inline constexpr std::string_view SkippedAfter = "あります";
inline constexpr std::string_view NotTarget = "　対象外のファイルです";
inline constexpr std::string_view DiskFull =
    "　自己解凍ファイルを格納する為のディスクの空きが足りません";
inline constexpr std::string_view NotWritable = "　自己解凍ファイルの格納先が書き込みできません";
inline constexpr std::string_view Finished = "　自己解凍ファイルを作成終了しました";
inline constexpr std::string_view Failed = "　自己解凍ファイルを作成失敗しました";
inline constexpr std::string_view Stopped = "中断しました";
inline constexpr std::string_view AllFinished = "全て終了しました";

// "[ " + Path_Short(entry) + " ]": the first line of every entry.
std::string Header(std::string_view entry);

// The skipped-files line; the count is written with a blank in the sign position ("　スキップ
// されたファイルが 12あります").
std::string Skipped(std::int16_t count);

} // namespace vellum::runlog::lines
