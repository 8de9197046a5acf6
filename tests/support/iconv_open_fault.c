/* Preloaded (LD_PRELOAD) into a program under test, it stands between the program and the C
 * library's iconv_open and iconv:
 *   BRIDGEDRAW_ICONV_OPEN_FAILS_FROM=N  every iconv_open from the N-th on fails with ENOMEM, as
 *                                       when memory runs out; the calls before it go through;
 *   BRIDGEDRAW_ICONV_OPEN_ERROR=E       ... with the errno E (a number) instead of ENOMEM: EINVAL
 *                                       as for a conversion the system lacks, EMFILE as for a
 *                                       converter module that cannot be loaded;
 *   BRIDGEDRAW_ICONV_OPEN_COUNT=path    the number of iconv_open calls is written to that file
 *                                       at exit;
 *   BRIDGEDRAW_ICONV_FAILS_AT=N         the N-th iconv call (whatever it asks: converting,
 *                                       resetting or ending a conversion) fails with EILSEQ and
 *                                       converts nothing, as for bytes it cannot convert; every
 *                                       other call goes through;
 *   BRIDGEDRAW_ICONV_COUNT=path         the number of iconv calls is written to that file at exit.
 * Without any of them it changes nothing. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <iconv.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>

typedef iconv_t (*IconvOpen)(const char* to, const char* from);
typedef size_t (*Iconv)(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft);

static atomic_long openCalls;
static atomic_long conversionCalls;

iconv_t iconv_open(const char* to, const char* from) {
    const long call = atomic_fetch_add(&openCalls, 1) + 1;
    const char* failsFrom = getenv("BRIDGEDRAW_ICONV_OPEN_FAILS_FROM");
    if (failsFrom != NULL && call >= atol(failsFrom)) {
        const char* error = getenv("BRIDGEDRAW_ICONV_OPEN_ERROR");
        errno = error != NULL ? atoi(error) : ENOMEM;
        return (iconv_t)-1;
    }
    IconvOpen next = (IconvOpen)dlsym(RTLD_NEXT, "iconv_open");
    return next(to, from);
}

size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    const long call = atomic_fetch_add(&conversionCalls, 1) + 1;
    const char* failsAt = getenv("BRIDGEDRAW_ICONV_FAILS_AT");
    if (failsAt != NULL && call == atol(failsAt)) {
        errno = EILSEQ;
        return (size_t)-1;
    }
    Iconv next = (Iconv)dlsym(RTLD_NEXT, "iconv");
    return next(cd, in, inLeft, out, outLeft);
}

static void WriteCount(const char* variable, long count) {
    const char* path = getenv(variable);
    if (path == NULL) return;
    FILE* file = fopen(path, "w");
    if (file == NULL) return;
    fprintf(file, "%ld\n", count);
    fclose(file);
}

__attribute__((destructor)) static void WriteCallCounts(void) {
    WriteCount("BRIDGEDRAW_ICONV_OPEN_COUNT", atomic_load(&openCalls));
    WriteCount("BRIDGEDRAW_ICONV_COUNT", atomic_load(&conversionCalls));
}
