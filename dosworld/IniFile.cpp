#include "dosworld/IniFile.h"

#include "dosworld/DosPath.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vellum::platform {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    Reload();
}

void IniFile::Reload() {
    lines_.clear();
    std::ifstream in(path_, std::ios::binary);
    if (!in)
        return;
    std::ostringstream ss;
    ss << in.rdbuf();
    Parse(ss.str());
}

void IniFile::Parse(const std::string& content) {
    std::string section;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        Line line;
        line.text = content.substr(start, end - start);
        if (!line.text.empty() && line.text.back() == '\r')
            line.text.pop_back();
        start = end + 1;
        std::string_view t = Trim(line.text);
        if (!t.empty() && t.front() == '[') {
            std::size_t close = t.find(']');
            if (close != std::string_view::npos)
                section = std::string(Trim(t.substr(1, close - 1)));
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            std::size_t eq = line.text.find('=');
            if (eq != std::string::npos) {
                line.key = std::string(Trim(std::string_view(line.text).substr(0, eq)));
                line.valueAt = eq + 1;
            }
        }
        line.section = section;
        lines_.push_back(std::move(line));
    }
}

std::optional<std::string> IniFile::Get(std::string_view section, std::string_view key) const {
    for (const auto& line : lines_)
        if (!line.key.empty() && SameNameIgnoringCase(line.section, section) &&
            SameNameIgnoringCase(line.key, key))
            return line.text.substr(line.valueAt);
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> IniFile::Entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& line : lines_)
        if (!line.key.empty() && SameNameIgnoringCase(line.section, section))
            out.emplace_back(line.key, line.text.substr(line.valueAt));
    return out;
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    Reload(); // another writer may have changed the file since it was read
    Line entry;
    entry.section = std::string(section);
    entry.key = std::string(key);
    entry.text = entry.key + "=" + std::string(value);
    entry.valueAt = entry.key.size() + 1;

    std::optional<std::size_t> lastInSection;
    bool headerSeen = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (!SameNameIgnoringCase(line.section, section))
            continue;
        if (!line.key.empty() && SameNameIgnoringCase(line.key, key)) {
            line.text = line.text.substr(0, line.valueAt) + std::string(value);
            return Write();
        }
        headerSeen = true;
        if (!Trim(line.text).empty())
            lastInSection = i;
    }
    if (headerSeen && lastInSection) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*lastInSection + 1), entry);
    } else {
        if (!lines_.empty() && !Trim(lines_.back().text).empty())
            lines_.push_back(Line{"", lines_.back().section, "", 0});
        lines_.push_back(Line{"[" + std::string(section) + "]", std::string(section), "", 0});
        lines_.push_back(entry);
    }
    return Write();
}

bool IniFile::Write() const {
    std::string content;
    for (const auto& line : lines_)
        content += line.text + "\n";
    std::filesystem::path target(path_);
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::string tmp = path_ + ".tmp-XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, content) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok)
        unlink(tmp.c_str());
    return ok;
}

bool IniFile::Remove() {
    lines_.clear();
    std::error_code ec;
    return std::filesystem::remove(path_, ec) && !ec;
}

} // namespace vellum::platform
