// Preloaded into a program (LD_PRELOAD) to time its start: at its first SDL_RenderPresent it
// notes the time since ZEPHYL_PROBE_START_US (microseconds of the wall clock, taken just before
// the program was started), lets the program run on for ZEPHYL_PROBE_SETTLE_MS, then writes
// "microseconds-to-first-frame peak-KiB" (peak resident memory, VmHWM) to ZEPHYL_PROBE_OUT and ends
// the process. The program under test is not changed in any way.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

struct SDL_Renderer;

namespace {

long long firstFrameUs = -1;

long long NowUs() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<long long>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

long PeakKib() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    while (status && fgets(line, sizeof line, status))
        if (strncmp(line, "VmHWM:", 6) == 0) kib = strtol(line + 6, nullptr, 10);
    if (status) fclose(status);
    return kib;
}

void* ReportLater(void*) {
    const char* settle = getenv("ZEPHYL_PROBE_SETTLE_MS");
    const long ms = settle ? strtol(settle, nullptr, 10) : 1000;
    const timespec pause = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&pause, nullptr);
    const char* out = getenv("ZEPHYL_PROBE_OUT");
    std::FILE* file = out ? std::fopen(out, "w") : stderr;
    if (file) {
        fprintf(file, "%lld %ld\n", firstFrameUs, PeakKib());
        if (file != stderr) fclose(file);
    }
    _exit(0);
    return nullptr;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto next = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    next(renderer);
    if (firstFrameUs >= 0) return;
    const char* start = getenv("ZEPHYL_PROBE_START_US");
    firstFrameUs = NowUs() - (start ? strtoll(start, nullptr, 10) : 0);
    pthread_t thread;
    pthread_create(&thread, nullptr, ReportLater, nullptr);
    pthread_detach(thread);
}
