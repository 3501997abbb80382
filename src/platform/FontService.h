#pragma once

#include <string>

namespace vellum::platform {

struct FontChoice {
    std::string name;
    int size = 10; // points
    bool bold = false;
    bool italic = false;

    bool operator==(const FontChoice&) const = default;
};

// The font dialog: scalable screen fonts only, sizes 8 to 10 points, no effects.
class FontService {
public:
    virtual ~FontService() = default;
    // The chosen font; cancelling gives the preset back.
    virtual FontChoice ChooseFont(const FontChoice& preset) = 0;
};

} // namespace vellum::platform
