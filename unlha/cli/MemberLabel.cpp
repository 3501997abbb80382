#include "unlha/cli/MemberLabel.h"

#include "dosworld/Cp932.h"
#include "unlha/archive/MemberName.h"
#include "unlha/cli/ShownText.h"

namespace unlha::cli {

// One stored field (0xFF-separated pieces) decoded; '\' left after decoding separates.
void MemberLabeler::AppendDecoded(const core::u8* bytes, std::size_t length, bool unicode) {
    const std::size_t from = stored_.size();
    std::size_t i = 0;
    while (i < length && (bytes[i] < 0x80 || bytes[i] == 0xFF))
        ++i;
    if (unicode || i == length) { // no piece to convert
        stored_.resize(from + length);
        char* to = stored_.data() + from;
        for (i = 0; i < length; ++i)
            to[i] = bytes[i] == 0xFF || bytes[i] == '\\' ? '/' : static_cast<char>(bytes[i]);
        return;
    }
    for (std::size_t start = 0; start <= length;) {
        std::size_t end = start;
        bool ascii = true;
        for (; end < length && bytes[end] != 0xFF; ++end)
            ascii = ascii && bytes[end] < 0x80;
        const char* piece = reinterpret_cast<const char*>(bytes + start);
        if (ascii)
            stored_.append(piece, end - start);
        else
            stored_ += vellum::Cp932OrLatin1ToUtf8(std::string_view(piece, end - start));
        if (end < length)
            stored_ += '/';
        start = end + 1;
    }
    for (i = from; i < stored_.size(); ++i)
        if (stored_[i] == '\\')
            stored_[i] = '/';
}

void MemberLabeler::StoreName(const core::Header& h) {
    stored_.clear();
    AppendDecoded(h.dir, h.dirLength, h.unicode);
    const std::size_t dir = stored_.size();
    const bool between = dir > 0 && stored_.back() != '/';
    if (between)
        stored_ += '/';
    AppendDecoded(h.name, h.nameLength, h.unicode);
    if (between && stored_.size() == dir + 1)
        stored_.pop_back(); // no name after the folder
    while (stored_.size() > 1 && stored_.back() == '/')
        stored_.pop_back();
    ReplaceControls(stored_);
}

const std::string& MemberLabeler::Of(const core::Header& h) {
    if (h.pathTooLong) {
        name_ = kPathTooLongName;
        return label_ = name_ + "  (not extracted: " + kPathTooLongWhy + ")";
    }
    if (h.IsSymlink()) {
        name_ = MemberDisplayName(h);
        return label_ = name_;
    }
    MemberPathUtf8(h, name_);
    if (name_.empty()) {
        const bool folder = h.IsDirectory();
        name_ = folder ? "." : "(no name)";
        return label_ = folder ? name_ : name_ + "  (not extracted: no usable name)";
    }
    StoreName(h);
    label_ = name_;
    if (label_ != stored_)
        label_ += "  (stored name made safe)";
    return label_;
}

std::string MemberLabel(const core::Header& h) {
    return MemberLabeler().Of(h);
}

} // namespace unlha::cli
