/* Preloaded (LD_PRELOAD) into a program under test, it makes the removal of temporary files
 * slow: every unlink or remove of a path that begins with BRIDGEDRAW_SLOW_UNLINK_PREFIX first
 * waits BRIDGEDRAW_SLOW_UNLINK_MS milliseconds. A file that a library creates and removes right
 * after stands for microseconds; so it stands long enough for a signal that a test sends at a
 * random moment to land while it does. Without the variables it changes nothing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*PathCall)(const char* path);

static void WaitBeforeRemoving(const char* path) {
    const char* prefix = getenv("BRIDGEDRAW_SLOW_UNLINK_PREFIX");
    const char* milliseconds = getenv("BRIDGEDRAW_SLOW_UNLINK_MS");
    if (prefix == NULL || milliseconds == NULL || strncmp(path, prefix, strlen(prefix)) != 0) return;
    const long wait = atol(milliseconds);
    struct timespec left = {wait / 1000, (wait % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
    }
}

int unlink(const char* path) {
    WaitBeforeRemoving(path);
    PathCall next = (PathCall)dlsym(RTLD_NEXT, "unlink");
    return next(path);
}

int remove(const char* path) {
    WaitBeforeRemoving(path);
    PathCall next = (PathCall)dlsym(RTLD_NEXT, "remove");
    return next(path);
}
