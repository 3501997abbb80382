/*
 * Turns the switch strings of one conversion into an SfxOptions record. Each switch is lowercased,
 * matched by its prefix and checked for a valid digit; the field it governs is then overwritten,
 * so a later switch wins over an earlier one. The stub kind is gathered in two flags instead and
 * stored only after the whole list has passed.
 */
#include "unlha/sfx/SfxOptions.h"

namespace unlha {
namespace {

std::string Lower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// A switch of the form prefix + one digit of `digits` (or no digit when `bare` is set).
bool Digit(const std::string& sw, std::string_view prefix, std::string_view digits, char bareValue,
           char& value) {
    // True means only that the prefix fits; a bad value comes back as 0, so callers test `value`
    // too. The digit '0' is a nonzero char and passes that test.
    if (sw.compare(0, prefix.size(), prefix) != 0)
        return false;
    std::string rest = sw.substr(prefix.size());
    // With a `bareValue` of 0 the digit is mandatory: "-x" gives '1', but "-gm" ends as a bad
    // value.
    if (rest.empty() && bareValue) {
        value = bareValue;
        return true;
    }
    if (rest.size() == 1 && digits.find(rest[0]) != std::string_view::npos) {
        value = rest[0];
        return true;
    }
    value = 0;
    return true; // the prefix matched, but the value is bad
}

} // namespace

bool ApplySwitches(const std::vector<std::string>& switches, SfxOptions& o, std::string& bad) {
    bool win16 = false, win32 = false;
    for (const std::string& original : switches) {
        std::string sw = Lower(original);
        char v = 0;
        bool ok = true;
        if (sw == "-+") {
            // handled by WithDefaultSwitches
        } else if (sw == "-jyo") {
            o.replaceOutput = true;
        } else if (sw.rfind("-jw", 0) == 0) {
            ok = Digit(sw, "-jw", "2", '2', v) && v;
            win16 = true;
        } else if (sw.rfind("-gw", 0) == 0) {
            ok = Digit(sw, "-gw", "2", '2', v) && v;
            win32 = true;
        } else if (sw.rfind("-gm", 0) == 0) {
            ok = Digit(sw, "-gm", "012", 0, v) && v;
            if (ok)
                o.headerLevel = v - '0';
        } else if (sw.rfind("-gu", 0) == 0) {
            ok = Digit(sw, "-gu", "01", 0, v) && v;
            if (ok)
                o.leaveOut = v == '0';
        } else if (sw.rfind("-x", 0) == 0) {
            ok = Digit(sw, "-x", "01", '1', v) && v;
            if (ok)
                o.keepFolders = v == '1';
        } else if (sw.rfind("-y", 0) == 0) {
            ok = Digit(sw, "-y", "01", '1', v) && v;
            if (ok)
                o.keepDirectories = v == '1';
        } else {
            ok = false;
        }
        // Tested after each switch, so "-jw2" followed by "-gw2" puts "-gw2" in `bad`. Fields set
        // by earlier switches stay changed on failure.
        if (!ok || (win16 && win32)) {
            bad = original;
            return false;
        }
    }
    o.kind = win16 ? StubKind::Win16 : win32 ? StubKind::Win32 : StubKind::Dos;
    return true;
}

} // namespace unlha
