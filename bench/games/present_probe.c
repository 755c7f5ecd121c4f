/* Preloaded into the window host by popballoon_run.sh, so the slow frames of the game itself
 * can be told apart from the start-up, which --frame-stats sums up with everything else.
 *
 * For every SDL_RenderPresent it writes one line to the file named by PRESENT_PROBE_OUT:
 *   END_US WORK_US
 * END_US: the steady-clock time the present began, in microseconds; WORK_US: the time the
 * thread spent since the previous present ended, less its sleeps: the frame's own work
 * (events, world step, drawing), what --frame-stats counts for that frame.
 *
 *   cc -shared -fPIC -O2 -o present_probe.so present_probe.c -ldl -lpthread
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

static FILE* out;
static pthread_t presenter;
static int havePresenter;
static long long lastEnd;  /* when the previous present returned */
static long long slept;    /* sleeps of the presenting thread since then */

static long long nowUs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

static int onPresenter(void) {
    return havePresenter && pthread_equal(pthread_self(), presenter);
}

int nanosleep(const struct timespec* req, struct timespec* rem) {
    static int (*real)(const struct timespec*, struct timespec*);
    if (!real) real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
    const long long t0 = nowUs();
    const int r = real(req, rem);
    if (onPresenter()) slept += nowUs() - t0;
    return r;
}

int clock_nanosleep(clockid_t id, int flags, const struct timespec* req, struct timespec* rem) {
    static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
    if (!real)
        real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(
            RTLD_NEXT, "clock_nanosleep");
    const long long t0 = nowUs();
    const int r = real(id, flags, req, rem);
    if (onPresenter()) slept += nowUs() - t0;
    return r;
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*real)(SDL_Renderer*);
    const long long begin = nowUs();
    if (!real) {
        real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
        const char* path = getenv("PRESENT_PROBE_OUT");
        if (path) out = fopen(path, "w");
        presenter = pthread_self();
        havePresenter = 1;
    } else if (out) {
        fprintf(out, "%lld %lld\n", begin, begin - lastEnd - slept);
    }
    real(renderer);
    lastEnd = nowUs();
    slept = 0;
}
