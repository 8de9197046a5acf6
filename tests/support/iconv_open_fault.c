/* Preloaded (LD_PRELOAD) into a program under test, it stands between the program and the C
 * library's iconv_open:
 *   BRIDGEDRAW_ICONV_OPEN_FAILS_FROM=N  every call from the N-th on fails with ENOMEM, as when
 *                                       memory runs out; the calls before it go through;
 *   BRIDGEDRAW_ICONV_OPEN_COUNT=path    the number of calls is written to that file at exit.
 * Without either it changes nothing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <iconv.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

typedef iconv_t (*IconvOpen)(const char* to, const char* from);

static atomic_long calls;

iconv_t iconv_open(const char* to, const char* from) {
    const long call = atomic_fetch_add(&calls, 1) + 1;
    const char* failsFrom = getenv("BRIDGEDRAW_ICONV_OPEN_FAILS_FROM");
    if (failsFrom != NULL && call >= atol(failsFrom)) {
        errno = ENOMEM;
        return (iconv_t)-1;
    }
    IconvOpen next = (IconvOpen)dlsym(RTLD_NEXT, "iconv_open");
    return next(to, from);
}

__attribute__((destructor)) static void WriteCallCount(void) {
    const char* path = getenv("BRIDGEDRAW_ICONV_OPEN_COUNT");
    if (path == NULL) return;
    FILE* file = fopen(path, "w");
    if (file == NULL) return;
    fprintf(file, "%ld\n", atomic_load(&calls));
    fclose(file);
}
