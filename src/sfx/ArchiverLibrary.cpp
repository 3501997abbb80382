#include "sfx/ArchiverLibrary.h"

#include <dlfcn.h>
#include <utility>

namespace vellum::sfx {
namespace {

template <typename Proc> Proc Resolve(void* handle, const char* name) {
    return reinterpret_cast<Proc>(dlsym(handle, name));
}

} // namespace

ArchiverLibrary::~ArchiverLibrary() {
    Close();
}

ArchiverLibrary::ArchiverLibrary(ArchiverLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), calls_(std::exchange(other.calls_, {})) {}

ArchiverLibrary& ArchiverLibrary::operator=(ArchiverLibrary&& other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
        calls_ = std::exchange(other.calls_, {});
    }
    return *this;
}

bool ArchiverLibrary::Open(const std::string& nativePath) {
    Close();
    handle_ = dlopen(nativePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        dlerror();
        return false;
    }
    calls_.Unlha = Resolve<UnlhaProc>(handle_, kUnlhaSymbol);
    calls_.UnLhaGetRunning = Resolve<UnLhaGetRunningProc>(handle_, kGetRunningSymbol);
    calls_.UnLhaCheckArchive = Resolve<UnLhaCheckArchiveProc>(handle_, kCheckArchiveSymbol);
    calls_.UnlhaGetVersion = Resolve<UnlhaGetVersionProc>(handle_, kGetVersionSymbol);
    calls_.UnLhaSetBackGroundMode =
        Resolve<UnLhaSetBackGroundModeProc>(handle_, kSetBackGroundModeSymbol);
    dlerror();
    return true;
}

void ArchiverLibrary::Close() {
    calls_ = {};
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
}

std::optional<std::int16_t> ArchiverLibrary::Unlha(const char* cmdLine, char* output,
                                                   std::int16_t outputLength) const {
    if (!calls_.Unlha)
        return std::nullopt;
    return calls_.Unlha(cmdLine, output, outputLength);
}

std::optional<std::int16_t> ArchiverLibrary::UnLhaGetRunning() const {
    if (!calls_.UnLhaGetRunning)
        return std::nullopt;
    return calls_.UnLhaGetRunning();
}

std::optional<std::int16_t> ArchiverLibrary::UnLhaCheckArchive(const char* path,
                                                               std::int16_t mode) const {
    if (!calls_.UnLhaCheckArchive)
        return std::nullopt;
    return calls_.UnLhaCheckArchive(path, mode);
}

std::optional<std::int16_t> ArchiverLibrary::UnlhaGetVersion() const {
    if (!calls_.UnlhaGetVersion)
        return std::nullopt;
    return calls_.UnlhaGetVersion();
}

std::optional<std::int16_t> ArchiverLibrary::UnLhaSetBackGroundMode(std::int16_t flag) const {
    if (!calls_.UnLhaSetBackGroundMode)
        return std::nullopt;
    return calls_.UnLhaSetBackGroundMode(flag);
}

} // namespace vellum::sfx
