#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vellum::platform {

// An INI text file ("[section]", "key=value", ";" comments). Section and key names compare
// without regard to case. Lines it does not manage (comments, other sections, unknown keys)
// are kept as they are when it writes.
class IniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit IniFile(std::string path);

    const std::string& Path() const { return path_; }
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    std::vector<std::pair<std::string, std::string>> Entries(std::string_view section) const;

    // Sets a key and writes the whole file through a temporary file and a rename, so a failed
    // write leaves the previous file in place. Returns false when the write failed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Removes the file.
    bool Remove();

private:
    struct Line {
        std::string text;
        std::string section; // the section this line belongs to
        std::string key;     // set for key=value lines
        std::size_t valueAt = 0;
    };
    void Reload();
    void Parse(const std::string& content);
    bool Write() const;

    std::string path_;
    std::vector<Line> lines_;
};

} // namespace vellum::platform
