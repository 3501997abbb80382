#include "dosworld/DriveWorld.h"

#include "dosworld/ConfigFolder.h"
#include "dosworld/IniFile.h"
#include "dosworld/Wildcard.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vellum::platform {
namespace {

std::string NormalRoot(const std::string& root) {
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(root), ec).lexically_normal();
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

bool StatDir(const std::string& native) {
    struct stat st {};
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool StatRegular(const std::string& native) {
    struct stat st {};
    return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Join(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

// The entry's kind from readdir when the file system tells it; links and unknowns are stat'ed.
bool EntryIs(const dirent* e, const std::string& dir, unsigned char type) {
    if (e->d_type != DT_UNKNOWN && e->d_type != DT_LNK)
        return e->d_type == type;
    std::string path = Join(dir, e->d_name);
    return type == DT_DIR ? StatDir(path) : StatRegular(path);
}

// The native name of the entry of `dir` whose DOS name is `name`: the exact name when it
// exists, else the entry whose DOS name is `name` exactly, else the first one that matches
// without regard to case.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& name) {
    struct stat st {};
    if (lstat(Join(dir, name).c_str(), &st) == 0)
        return name;
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
    if (!d)
        return std::nullopt;
    std::optional<std::string> best;
    bool exact = false;
    while (dirent* e = readdir(d.get())) {
        const std::string_view entry = e->d_name;
        const std::string dos = DosNameOf(entry);
        if (dos == name && (!exact || entry < *best)) {
            best = std::string(entry);
            exact = true;
        } else if (!exact && SameNameIgnoringCase(dos, name) && (!best || entry < *best)) {
            best = std::string(entry);
        }
    }
    return best;
}

std::unique_ptr<DriveWorld>& Installed() {
    static std::unique_ptr<DriveWorld> world;
    return world;
}

} // namespace

DriveWorld::DriveWorld(std::vector<DriveInfo> drives, const std::string& nativeWorkingDir) {
    for (auto& d : drives) {
        d.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(d.letter)));
        d.root = NormalRoot(d.root);
    }
    std::sort(drives.begin(), drives.end(),
              [](const DriveInfo& a, const DriveInfo& b) { return a.letter < b.letter; });
    drives.erase(
        std::unique(drives.begin(), drives.end(),
                    [](const DriveInfo& a, const DriveInfo& b) { return a.letter == b.letter; }),
        drives.end());
    drives_ = std::move(drives);
    for (const auto& d : drives_)
        current_.push_back(std::string{d.letter, ':', '\\'});
    if (drives_.empty())
        return;
    workingDrive_ = drives_.front().letter;
    if (auto dos = ToDos(nativeWorkingDir)) {
        workingDrive_ = (*dos)[0];
        for (std::size_t i = 0; i < drives_.size(); ++i)
            if (drives_[i].letter == workingDrive_)
                current_[i] = *dos;
    }
}

std::vector<DriveInfo> DriveWorld::DefaultDrives() {
    const char* home = std::getenv("HOME");
    return {{'C', home && *home ? home : "/"}, {'Z', "/"}};
}

DriveWorld DriveWorld::FromConfig() {
    std::vector<DriveInfo> drives;
    IniFile ini(ConfigFolder() + "/drives.ini");
    for (const auto& [key, value] : ini.Entries("Drives"))
        if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0])) && !value.empty())
            drives.push_back({key[0], value});
    if (drives.empty())
        drives = DefaultDrives();
    std::error_code ec;
    return DriveWorld(std::move(drives), fs::current_path(ec).string());
}

const DriveWorld& DriveWorld::Current() {
    if (!Installed())
        Installed() = std::make_unique<DriveWorld>(FromConfig());
    return *Installed();
}

void DriveWorld::Install(DriveWorld world) {
    Installed() = std::make_unique<DriveWorld>(std::move(world));
}

const DriveInfo* DriveWorld::Find(char letter) const {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& d : drives_)
        if (d.letter == letter)
            return &d;
    return nullptr;
}

bool DriveWorld::HasDrive(char letter) const {
    return Find(letter) != nullptr;
}

bool DriveWorld::IsReady(char letter) const {
    const DriveInfo* d = Find(letter);
    return d && StatDir(d->root) && access(d->root.c_str(), R_OK | X_OK) == 0;
}

std::optional<std::string> DriveWorld::DriveRoot(char letter) const {
    const DriveInfo* d = Find(letter);
    if (!d)
        return std::nullopt;
    return d->root;
}

std::string DriveWorld::CurrentFolder(char letter) const {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (std::size_t i = 0; i < drives_.size(); ++i)
        if (drives_[i].letter == letter)
            return current_[i];
    return std::string{letter, ':', '\\'};
}

std::optional<DosPath> DriveWorld::Parse(std::string_view text) const {
    if (text.empty() || text.find('\0') != std::string_view::npos)
        return std::nullopt;
    DosPath out;
    std::string_view rest = text;
    bool fromRoot = false;
    if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
        out.drive = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        rest = text.substr(2);
    } else {
        out.drive = workingDrive_;
    }
    if (!HasDrive(out.drive))
        return std::nullopt;
    if (!rest.empty() && rest.front() == '\\') {
        fromRoot = true;
        rest.remove_prefix(1);
    }
    if (!fromRoot) {
        std::string base = CurrentFolder(out.drive);
        if (!AppendComponents(std::string_view(base).substr(3), out.parts))
            return std::nullopt;
    }
    if (!AppendComponents(rest, out.parts))
        return std::nullopt;
    return out;
}

std::optional<std::string> DriveWorld::Absolute(std::string_view dosPath) const {
    auto p = Parse(dosPath);
    if (!p)
        return std::nullopt;
    return p->Text();
}

std::optional<DriveWorld::Resolved> DriveWorld::Resolve(const DosPath& path) const {
    const DriveInfo* d = Find(path.drive);
    if (!d || !IsReady(path.drive))
        return std::nullopt;
    Resolved r;
    r.drive = path.drive;
    r.native = d->root;
    r.exists = true;
    for (const auto& part : path.parts) {
        std::string name = part;
        if (r.exists) {
            if (auto found = FindEntry(r.native, part))
                name = *found;
            else
                r.exists = false;
        }
        r.native = Join(r.native, name);
        r.realParts.push_back(DosNameOf(name));
    }
    return r;
}

std::optional<DriveWorld::Resolved> DriveWorld::Resolve(std::string_view dosPath) const {
    auto p = Parse(dosPath);
    if (!p)
        return std::nullopt;
    return Resolve(*p);
}

std::optional<std::string> DriveWorld::Canonical(std::string_view dosPath) const {
    auto r = Resolve(dosPath);
    if (!r)
        return std::nullopt;
    return DosPath{r->drive, r->realParts}.Text();
}

std::optional<std::string> DriveWorld::ToNative(std::string_view dosPath) const {
    auto r = Resolve(dosPath);
    if (!r)
        return std::nullopt;
    return r->native;
}

std::optional<std::string> DriveWorld::ToDos(std::string_view nativePath) const {
    if (nativePath.empty() || nativePath.front() != '/')
        return std::nullopt;
    fs::path p = fs::path(nativePath).lexically_normal();
    const DriveInfo* best = nullptr;
    fs::path bestRel;
    for (const auto& d : drives_) {
        fs::path rel = p.lexically_relative(d.root);
        if (rel.empty() || *rel.begin() == "..")
            continue;
        if (!best || d.root.size() > best->root.size()) {
            best = &d;
            bestRel = rel;
        }
    }
    if (!best)
        return std::nullopt;
    DosPath out{best->letter, {}};
    for (const auto& part : bestRel) {
        std::string name = DosNameOf(part.string());
        if (name == "." || name.empty())
            continue;
        if (!IsDosName(name))
            return std::nullopt;
        out.parts.push_back(name);
    }
    return out.Text();
}

std::optional<std::string> DriveWorld::ToDosFile(std::string_view nativePath) const {
    if (nativePath.empty() || nativePath.front() != '/' || !StatRegular(std::string(nativePath)))
        return std::nullopt;
    return ToDos(nativePath);
}

bool DriveWorld::FolderExists(std::string_view dosPath) const {
    auto native = ToNative(dosPath);
    return native && StatDir(*native);
}

std::optional<std::vector<std::string>>
DriveWorld::List(std::string_view dosDir, unsigned char type,
                 std::optional<std::string_view> patterns) const {
    auto native = ToNative(dosDir);
    if (!native || !StatDir(*native))
        return std::nullopt;
    std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(native->c_str()), closedir);
    if (!d)
        return std::nullopt;
    std::vector<std::string> out;
    while (dirent* e = readdir(d.get())) {
        std::string name = DosNameOf(e->d_name);
        if (name.front() == '.' || !IsDosName(name))
            continue;
        if (patterns && !WildcardMatch(name, *patterns))
            continue;
        if (EntryIs(e, *native, type))
            out.push_back(std::move(name));
    }
    std::sort(out.begin(), out.end(), NameLess);
    return out;
}

std::optional<std::vector<std::string>> DriveWorld::ListFolders(std::string_view dosDir) const {
    return List(dosDir, DT_DIR, std::nullopt);
}

std::optional<std::vector<std::string>> DriveWorld::ListFiles(std::string_view dosDir,
                                                              std::string_view patterns) const {
    return List(dosDir, DT_REG, patterns);
}

std::optional<std::string> DriveWorld::LookupFile(std::string_view dosDir,
                                                  std::string_view name) const {
    if (name.empty() || name.find('\\') != std::string_view::npos)
        return std::nullopt;
    auto p = Parse(dosDir);
    if (!p)
        return std::nullopt;
    if (!AppendComponents(name, p->parts))
        return std::nullopt;
    auto r = Resolve(*p);
    if (!r || !r->exists || r->realParts.empty())
        return std::nullopt;
    const std::string& real = r->realParts.back();
    if (real.front() == '.' || !StatRegular(r->native))
        return std::nullopt;
    return real;
}

bool DriveWorld::CanOpenForReading(std::string_view dosPath) const {
    auto native = ToNative(dosPath);
    if (!native)
        return false;
    // Never waits: a named pipe or a device is not an archive, and opening one could block.
    int fd = open(native->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return ok;
}

bool DriveWorld::MakeFolder(std::string_view dosPath) const {
    auto p = Parse(dosPath);
    if (!p || p->parts.empty())
        return false;
    std::string name = p->parts.back();
    p->parts.pop_back();
    auto parent = Resolve(*p);
    if (!parent || !parent->exists || !StatDir(parent->native))
        return false;
    if (FindEntry(parent->native, name))
        return false;
    return mkdir(Join(parent->native, name).c_str(), 0777) == 0;
}

} // namespace vellum::platform
