#pragma once

#include "unlha/core/Header.h"

#include <string>

namespace unlha::cli {

// The name a listing shows: what extraction writes (CP932 decoded, control characters
// replaced, unsafe parts dropped), with a note when the stored name said more.
std::string MemberLabel(const core::Header& header);

// The same for many members, keeping its buffers between them.
class MemberLabeler {
public:
    // The label of `header`; valid until the next call.
    const std::string& Of(const core::Header& header);
    // MemberDisplayName of the header last given to Of (never empty then); empty before.
    const std::string& DisplayName() const { return name_; }

private:
    void StoreName(const core::Header& header);
    void AppendDecoded(const core::u8* bytes, std::size_t length, bool unicode);

    std::string name_, label_, stored_;
};

} // namespace unlha::cli
