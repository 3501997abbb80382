#pragma once

#include <optional>

namespace vellum {

// The make-directory dialog's resize steps, in twips. Empty values are not applied.
struct MkdirLayoutInput {
    int innerWidth = 0;
    int dirLabelLeft = 2640; // left edge of lblMkdirGenDir
    int okWidth = 0;
    int okLeft = 0;
    int cancelWidth = 0;
};

struct MkdirLayoutResult {
    std::optional<int> textWidth;
    std::optional<int> okLeft;
    std::optional<int> cancelLeft;
};

MkdirLayoutResult MkdirLayout(const MkdirLayoutInput& in);

} // namespace vellum
