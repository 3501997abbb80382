#pragma once

#include "platform/MessageService.h"

#include <deque>
#include <string>
#include <vector>

namespace vbtest {

// Records every message and answers questions from a script (No once the script is empty).
class ScriptedMessages : public vellum::platform::MessageService {
public:
    void Show(const std::string& text) override { shown.push_back(text); }
    bool AskYesNo(const std::string& text) override {
        asked.push_back(text);
        if (answers.empty())
            return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }

    std::deque<bool> answers;
    std::vector<std::string> shown;
    std::vector<std::string> asked;
};

} // namespace vbtest
