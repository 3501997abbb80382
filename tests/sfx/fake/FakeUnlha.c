/* A stand-in archiver library for the tests, in plain C so that dlclose really unloads it. It
 * reads its answers from fake-unlha.txt beside itself (key=value lines) and appends every call
 * it receives to fake-unlha.log there.
 *   result=N   what Unlha returns (default 0)
 *   create=P   native path of a file Unlha creates before returning
 *   running=N  what UnLhaGetRunning returns (default 0)
 *   check=N    what UnLhaCheckArchive returns (default 1)
 *   version=N  what UnlhaGetVersion returns (default 123)
 * FAKE_EXPORTS selects the calls it exports (a bit per call; all by default). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef FAKE_EXPORTS
#define FAKE_EXPORTS 31
#endif

#define EXPORT __attribute__((visibility("default")))

static void Beside(const char* name, char* out, size_t size) {
    Dl_info info;
    const char* self = ".";
    size_t dirLength = 1;
    if (dladdr((void*)&Beside, &info) && info.dli_fname) {
        const char* slash = strrchr(info.dli_fname, '/');
        if (slash) {
            self = info.dli_fname;
            dirLength = (size_t)(slash - info.dli_fname);
        }
    }
    snprintf(out, size, "%.*s/%s", (int)dirLength, self, name);
}

/* The value of `key` in the script, or NULL; `value` receives it. */
static const char* Lookup(const char* key, char* value, size_t size) {
    char path[4096], line[4096];
    const char* found = NULL;
    size_t keyLength = strlen(key);
    Beside("fake-unlha.txt", path, sizeof path);
    FILE* in = fopen(path, "r");
    if (!in)
        return NULL;
    while (!found && fgets(line, sizeof line, in)) {
        line[strcspn(line, "\r\n")] = 0;
        if (strncmp(line, key, keyLength) == 0 && line[keyLength] == '=') {
            snprintf(value, size, "%s", line + keyLength + 1);
            found = value;
        }
    }
    fclose(in);
    return found;
}

static int16_t Number(const char* key, int fallback) {
    char value[64];
    return (int16_t)(Lookup(key, value, sizeof value) ? strtol(value, NULL, 0) : fallback);
}

static void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void Record(const char* format, ...) {
    char path[4096];
    Beside("fake-unlha.log", path, sizeof path);
    FILE* out = fopen(path, "a");
    if (!out)
        return;
    va_list args;
    va_start(args, format);
    vfprintf(out, format, args);
    va_end(args);
    fputc('\n', out);
    fclose(out);
}

#if FAKE_EXPORTS & 1
EXPORT int16_t Unlha(const char* cmdLine, char* output, int16_t outputLength) {
    char target[4096];
    Record("Unlha|%s|%d", cmdLine, outputLength);
    if (Lookup("create", target, sizeof target)) {
        FILE* f = fopen(target, "wb");
        if (f) {
            fputs("MZ", f);
            fclose(f);
        }
    }
    if (output && outputLength > 0)
        snprintf(output, (size_t)outputLength, "fake: %s", cmdLine);
    return Number("result", 0);
}
#endif

#if FAKE_EXPORTS & 2
EXPORT int16_t UnLhaGetRunning(void) {
    Record("UnLhaGetRunning");
    return Number("running", 0);
}
#endif

#if FAKE_EXPORTS & 4
EXPORT int16_t UnLhaCheckArchive(const char* path, int16_t mode) {
    Record("UnLhaCheckArchive|%s|%d", path, mode);
    return Number("check", 1);
}
#endif

#if FAKE_EXPORTS & 8
EXPORT int16_t UnlhaGetVersion(void) {
    Record("UnlhaGetVersion");
    return Number("version", 123);
}
#endif

#if FAKE_EXPORTS & 16
EXPORT int16_t UnLhaSetBackGroundMode(int16_t flag) {
    Record("UnLhaSetBackGroundMode|%d", flag);
    return 0;
}
#endif
