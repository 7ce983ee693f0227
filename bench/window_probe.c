/* window_probe: starts a program on an X server and measures what its user
 * waits for and what it costs the machine:
 *
 *   first_frame_ms  from the start to its first complete frame: the last
 *                   drawing (X Damage) into its windows before they stay
 *                   unchanged for the quiet time
 *   idle_cpu_ms     processor time of all its threads while it then waits
 *   wakeups_per_s   its context switches in that time, per second
 *   peak_rss_kb     its peak resident memory, at its end (wait4)
 *
 *   window_probe [-i IDLE_S] [-q QUIET_MS] [-s STDIN_TEXT] -- PROGRAM ARGS...
 *
 * The program gets SIGTERM after the idle time. Built and run by
 * bench/desktop_bench.sh; needs Xlib and the Damage extension.
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double NowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

/* Processor nanoseconds and context switches of every thread of pid. */
static void Sample(pid_t pid, double* cpuMs, long* switches) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    *cpuMs = 0;
    *switches = 0;
    DIR* d = opendir(path);
    if (!d) return;
    struct dirent* e;
    while ((e = readdir(d))) {
        if (e->d_name[0] == '.') continue;
        char file[128];
        snprintf(file, sizeof file, "%s/%s/schedstat", path, e->d_name);
        FILE* f = fopen(file, "r");
        unsigned long long ns = 0;
        if (f) {
            if (fscanf(f, "%llu", &ns) != 1) ns = 0;
            fclose(f);
        }
        *cpuMs += ns / 1e6;
        snprintf(file, sizeof file, "%s/%s/status", path, e->d_name);
        f = fopen(file, "r");
        if (!f) continue;
        char line[256];
        while (fgets(line, sizeof line, f)) {
            long n;
            if (sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1) *switches += n;
            if (sscanf(line, "nonvoluntary_ctxt_switches: %ld", &n) == 1) *switches += n;
        }
        fclose(f);
    }
    closedir(d);
}

static int damageBase;
static double lastDamage = -1, firstDamage = -1;
static int damageEvents;

/* Handles the X events that have come; damage notes the time. */
static void Drain(Display* dpy) {
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == CreateNotify) {
            XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (ev.type == damageBase + XDamageNotify) {
            XDamageNotifyEvent* d = (XDamageNotifyEvent*)&ev;
            XDamageSubtract(dpy, d->damage, None, None);
            lastDamage = NowMs();
            if (firstDamage < 0) firstDamage = lastDamage;
            ++damageEvents;
        }
    }
}

/* Waits for X events up to ms. */
static void Pump(Display* dpy, double ms) {
    double end = NowMs() + ms;
    for (;;) {
        Drain(dpy);
        double left = end - NowMs();
        if (left <= 0) return;
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(dpy), &fds);
        struct timeval tv = {(long)(left / 1000), (long)((long)left % 1000) * 1000};
        select(ConnectionNumber(dpy) + 1, &fds, NULL, NULL, &tv);
    }
}

/* A window may be gone before its damage object is made. */
static int IgnoreError(Display* dpy, XErrorEvent* e) {
    (void)dpy;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    double idleS = 20, quietMs = 500;
    const char* input = NULL;
    int i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (!strcmp(argv[i], "-i") && i + 1 < argc)
            idleS = atof(argv[++i]);
        else if (!strcmp(argv[i], "-q") && i + 1 < argc)
            quietMs = atof(argv[++i]);
        else if (!strcmp(argv[i], "-s") && i + 1 < argc)
            input = argv[++i];
    }
    if (i + 1 >= argc) {
        fprintf(stderr, "usage: window_probe [-i S] [-q MS] [-s TEXT] -- PROGRAM ARGS...\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    int errorBase;
    if (!dpy || !XDamageQueryExtension(dpy, &damageBase, &errorBase)) {
        fprintf(stderr, "window_probe: no X display with the Damage extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreError);
    XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
    XSync(dpy, False);

    int in[2];
    if (pipe(in) != 0) return 2;
    double start = NowMs();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        close(in[0]);
        close(in[1]);
        execvp(argv[i + 1], argv + i + 1);
        _exit(127);
    }
    close(in[0]);
    if (input) {
        if (write(in[1], input, strlen(input)) < 0 || write(in[1], "\n", 1) < 0) return 2;
        close(in[1]);
    }

    /* The first frame: drawing that has stayed unchanged for the quiet time. */
    while (NowMs() - start < 20000) {
        Pump(dpy, 10);
        if (lastDamage >= 0 && NowMs() - lastDamage >= quietMs) break;
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "window_probe: %s ended early\n", argv[i + 1]);
            return 1;
        }
    }
    if (lastDamage < 0) {
        fprintf(stderr, "window_probe: %s drew nothing\n", argv[i + 1]);
        kill(pid, SIGKILL);
        return 1;
    }
    double firstFrame = lastDamage - start;
    int frameDamage = damageEvents;

    double cpu0, cpu1;
    long sw0, sw1;
    Sample(pid, &cpu0, &sw0);
    Pump(dpy, idleS * 1000);
    Sample(pid, &cpu1, &sw1);

    kill(pid, SIGTERM);
    int status = 0;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    for (int tries = 0; tries < 500; ++tries) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) break;
        usleep(10000);
        if (tries == 499) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
        }
    }
    printf("first_frame_ms=%.1f first_damage_ms=%.1f frame_damage=%d idle_cpu_ms=%.2f "
           "wakeups_per_s=%.2f idle_damage=%d peak_rss_kb=%ld exit=%d\n",
           firstFrame, firstDamage - start, frameDamage, cpu1 - cpu0, (sw1 - sw0) / idleS,
           damageEvents - frameDamage, usage.ru_maxrss,
           WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    XCloseDisplay(dpy);
    return 0;
}
