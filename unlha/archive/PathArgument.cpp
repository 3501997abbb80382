/*
 * Decides whether a command line path is already native or a DOS one, then turns a DOS path into a
 * native path or cuts out its last component. Both public functions ask IsNative first, and that
 * looks at the file system, so the same text can be judged differently once a file of that name
 * exists. DosPieces does the splitting a whole character at a time, trying UTF-8 before CP932.
 */
#include "unlha/archive/PathArgument.h"

#include "dosworld/Cp932.h"
#include "dosworld/DosPath.h"
#include "dosworld/DriveWorld.h"

#include <sys/stat.h>
#include <vector>

namespace unlha {
namespace {

// The length of the valid UTF-8 character of several bytes at `at`, or 0.
std::size_t Utf8Length(std::string_view p, std::size_t at) {
    const auto c = static_cast<unsigned char>(p[at]);
    const std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                          : c >= 0xE0 && c <= 0xEF ? 3
                          : c >= 0xF0 && c <= 0xF4 ? 4
                                                   : 0;
    return n && at + n <= p.size() && vellum::IsUtf8(p.substr(at, n)) ? n : 0;
}

bool Cp932Lead(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The text between the '\' separators.
std::vector<std::string_view> DosPieces(std::string_view p) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0, i = 0;
    while (i < p.size()) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c == '\\') {
            pieces.push_back(p.substr(start, i - start));
            start = ++i;
        } else if (c < 0x80) {
            ++i;
        } else if (std::size_t n = Utf8Length(p, i)) {
            i += n;
        } else {
            // For the bytes 83 5C 41, 83 is a lead byte, so the 5C after it is passed over as its
            // second byte and no piece ends there. A lead byte at the very end advances by one, to
            // stay in range.
            i += Cp932Lead(c) && i + 1 < p.size() ? 2 : 1;
        }
    }
    // Pushed even when empty, so the result always has a last piece for LastComponent to take.
    pieces.push_back(p.substr(start));
    return pieces;
}

bool HasDrive(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' &&
           ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

bool IsNative(std::string_view p) {
    struct stat st {};
    // front() needs a non-empty path, which both callers check first. lstat also accepts a link
    // whose target is gone.
    if (p.front() == '/' || ::lstat(std::string(p).c_str(), &st) == 0)
        return true;
    return !HasDrive(p) && DosPieces(p).size() == 1;
}

} // namespace

std::optional<std::string> NativePath(std::string_view argument) {
    if (argument.empty())
        return std::nullopt;
    if (IsNative(argument))
        return std::string(argument);
    // Each component as the drive world names native ones: UTF-8, else CP932.
    const auto pieces = DosPieces(argument);
    std::string dos;
    for (std::size_t i = 0; i < pieces.size(); ++i)
        dos += (i ? "\\" : "") + vellum::platform::DosNameOf(pieces[i]);
    return vellum::platform::DriveWorld::Current().ToNative(dos);
}

std::string LastComponent(std::string_view path) {
    if (path.empty() || IsNative(path)) {
        std::size_t cut = path.find_last_of('/');
        return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
    }
    std::string_view last = DosPieces(path).back();
    // The drive is cut only when no separator came before it: C:A.LZH is one piece and gives
    // A.LZH.
    if (last.data() == path.data() && HasDrive(last))
        last.remove_prefix(2);
    return std::string(last);
}

} // namespace unlha
