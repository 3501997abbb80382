#pragma once

#include <stdint.h>

// The five calls of UNLHA.DLL. Integers are 16-bit, text is UTF-8.
#if defined(__GNUC__)
#define UNLHA_EXPORT __attribute__((visibility("default")))
#else
#define UNLHA_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

UNLHA_EXPORT int16_t Unlha(const char* cmdLine, char* output, int16_t outputLength);
UNLHA_EXPORT int16_t UnLhaGetRunning(void);
UNLHA_EXPORT int16_t UnLhaCheckArchive(const char* path, int16_t mode);
UNLHA_EXPORT int16_t UnlhaGetVersion(void);
UNLHA_EXPORT int16_t UnLhaSetBackGroundMode(int16_t flag);

#ifdef __cplusplus
}
#endif
