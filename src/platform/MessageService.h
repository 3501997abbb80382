#pragma once

#include <string>

namespace vellum::platform {

// Message boxes titled "Vellumbox", without an icon.
class MessageService {
public:
    virtual ~MessageService() = default;
    // A message with an OK button.
    virtual void Show(const std::string& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};

} // namespace vellum::platform
