/* Counts the calls of malloc, calloc and realloc in the process, for the
   benchmark's allocation figures. Preloaded; read through malloc_calls(). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>

static unsigned long long calls;
static void *(*real_malloc)(size_t);
static void *(*real_calloc)(size_t, size_t);
static void *(*real_realloc)(void *, size_t);

unsigned long long malloc_calls(void) { return __atomic_load_n(&calls, __ATOMIC_RELAXED); }

void *malloc(size_t size) {
    if (!real_malloc) real_malloc = (void *(*)(size_t))dlsym(RTLD_NEXT, "malloc");
    __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);
    return real_malloc(size);
}

void *realloc(void *p, size_t size) {
    if (!real_realloc) real_realloc = (void *(*)(void *, size_t))dlsym(RTLD_NEXT, "realloc");
    __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);
    return real_realloc(p, size);
}

/* dlsym itself may call calloc: serve that one from a static buffer. */
static char early[4096];
static size_t early_used;

void *calloc(size_t n, size_t size) {
    if (!real_calloc) {
        static int resolving;
        if (resolving) {
            void *p = early + early_used;
            early_used += (n * size + 15) & ~(size_t)15;
            return p;
        }
        resolving = 1;
        real_calloc = (void *(*)(size_t, size_t))dlsym(RTLD_NEXT, "calloc");
        resolving = 0;
    }
    __atomic_add_fetch(&calls, 1, __ATOMIC_RELAXED);
    return real_calloc(n, size);
}
