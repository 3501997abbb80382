#pragma once

#include "sfx/ArchiverApi.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vellum::sfx {

// UNLHA.DLL (or a stand-in) opened with dlopen, and its five calls. A library that is not
// loaded, or lacks a call, answers that call with nullopt: the call cannot be made.
class ArchiverLibrary {
public:
    ArchiverLibrary() = default;
    ~ArchiverLibrary();
    ArchiverLibrary(ArchiverLibrary&& other) noexcept;
    ArchiverLibrary& operator=(ArchiverLibrary&& other) noexcept;
    ArchiverLibrary(const ArchiverLibrary&) = delete;
    ArchiverLibrary& operator=(const ArchiverLibrary&) = delete;

    // Opens the shared object at a native path (RTLD_NOW | RTLD_LOCAL) and resolves the calls.
    // False when it cannot be loaded; a missing call is not a failure. Closes any earlier one.
    bool Open(const std::string& nativePath);
    void Close();
    bool IsLoaded() const { return handle_ != nullptr; }
    const ArchiverCalls& Calls() const { return calls_; }

    std::optional<std::int16_t> Unlha(const char* cmdLine, char* output,
                                      std::int16_t outputLength) const;
    std::optional<std::int16_t> UnLhaGetRunning() const;
    std::optional<std::int16_t> UnLhaCheckArchive(const char* path, std::int16_t mode) const;
    std::optional<std::int16_t> UnlhaGetVersion() const;
    std::optional<std::int16_t> UnLhaSetBackGroundMode(std::int16_t flag) const;

private:
    void* handle_ = nullptr;
    ArchiverCalls calls_;
};

} // namespace vellum::sfx
