#include "MainFixture.h"

#include <fstream>

namespace apptest {

std::map<std::string, std::string> MainFixture::StoredKeys() const {
    std::map<std::string, std::string> out;
    std::ifstream in(env.ConfigDir() / "VELLUM.INI");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto eq = line.find('=');
        if (eq != std::string::npos && line[0] != '[')
            out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

void MainFixture::WriteSettings(const std::string& body) const {
    std::ofstream(env.ConfigDir() / "VELLUM.INI") << "[Vellumbox Win16]\n" << body;
}

} // namespace apptest
