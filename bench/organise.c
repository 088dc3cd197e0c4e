// Organize in the ROM browser of the real program, for bench/idle.sh:
//   organise PID FOLDER RUNS
// Each run clicks Organize through the X server's test extension and waits
// until the organised list shows its first row again (the bar is back at 0
// in the same repaint), then runs the bare loop over the folder's files:
// open, read 8 bytes, close. It reports, per run and as medians, the wall
// time from the click to the list, the CPU time process PID used meanwhile
// (all its threads, from /proc/PID/task/*/schedstat, in nanoseconds) and the
// bare loop's wall and CPU time, and the median of each run's CPU against
// the bare loop that followed it. The main window must be at its start-up
// place, 298, 305, with the ROM browser open on FOLDER.
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int XTestFakeButtonEvent(Display* display, unsigned int button, Bool is_press, unsigned long delay);
int XTestFakeMotionEvent(Display* display, int screen, int x, int y, unsigned long delay);

static const int windowX = 298, windowY = 305;
// Organize at 72, 288 in the browser at 7, 72; the organised list's first
// row at 216, 32 in the browser.
static const int organizeX = 107, organizeY = 376, rowX = 223, rowY = 104, rowW = 150, rowH = 13;

static double Now(clockid_t clock)
{
    struct timespec t;
    clock_gettime(clock, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Milliseconds on a CPU for every thread of the process.
static double ProcessCpuMs(int pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    double ms = 0;
    for (struct dirent* e; (e = readdir(tasks));) {
        if (e->d_name[0] == '.')
            continue;
        char stat[128];
        snprintf(stat, sizeof stat, "/proc/%d/task/%s/schedstat", pid, e->d_name);
        FILE* f = fopen(stat, "r");
        unsigned long long ns = 0;
        if (f && fscanf(f, "%llu", &ns) == 1)
            ms += ns / 1e6;
        if (f)
            fclose(f);
    }
    closedir(tasks);
    return ms;
}

// Whether the organised list's first row shows green text.
static int RowShown(Display* d)
{
    XImage* image = XGetImage(d, DefaultRootWindow(d), windowX + rowX, windowY + rowY, rowW, rowH, AllPlanes, ZPixmap);
    int green = 0;
    for (int y = 0; y < rowH && !green; ++y)
        for (int x = 0; x < rowW && !green; ++x)
            green = XGetPixel(image, x, y) == 0x00C000;
    XDestroyImage(image);
    return green;
}

static int WaitRow(Display* d, int shown, double limitMs)
{
    const double start = Now(CLOCK_MONOTONIC);
    while (RowShown(d) != shown) {
        if (Now(CLOCK_MONOTONIC) - start > limitMs)
            return 0;
        usleep(500);
    }
    return 1;
}

static int Compare(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double Median(double* values, int n)
{
    qsort(values, n, sizeof *values, Compare);
    return values[n / 2];
}

static int BareLoop(const char* folder, struct dirent** names, int count)
{
    int valid = 0;
    char path[4096];
    for (int i = 0; i < count; ++i) {
        snprintf(path, sizeof path, "%s/%s", folder, names[i]->d_name);
        const int fd = open(path, O_RDONLY);
        char header[8];
        if (fd >= 0 && read(fd, header, sizeof header) == 8 && header[0] == 'N')
            ++valid;
        if (fd >= 0)
            close(fd);
    }
    return valid;
}

static int NesFile(const struct dirent* e) { return strstr(e->d_name, ".nes") != NULL; }

int main(int argc, char** argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: organise PID FOLDER RUNS\n");
        return 2;
    }
    const int pid = atoi(argv[1]), runs = atoi(argv[3]);
    struct dirent** names;
    const int count = scandir(argv[2], &names, NesFile, alphasort);
    Display* d = XOpenDisplay(NULL);
    if (!d || count <= 0 || runs <= 0 || runs > 50)
        return 2;
    double wall[50], cpu[50], bareWall[50], bareCpu[50];
    BareLoop(argv[2], names, count); // the page cache warm for both alike
    for (int run = 0; run < runs; ++run) {
        XTestFakeMotionEvent(d, -1, windowX + organizeX, windowY + organizeY, 0);
        XSync(d, False);
        usleep(100000);
        const double cpu0 = ProcessCpuMs(pid), wall0 = Now(CLOCK_MONOTONIC);
        XTestFakeButtonEvent(d, 1, True, 0);
        XTestFakeButtonEvent(d, 1, False, 0);
        XSync(d, False);
        // A run that follows another hides the list first.
        if ((run > 0 && !WaitRow(d, 0, 10000)) || !WaitRow(d, 1, 60000)) {
            fprintf(stderr, "the organised list did not show\n");
            return 1;
        }
        wall[run] = Now(CLOCK_MONOTONIC) - wall0;
        cpu[run] = ProcessCpuMs(pid) - cpu0;
        usleep(300000);

        const double bw0 = Now(CLOCK_MONOTONIC), bc0 = Now(CLOCK_PROCESS_CPUTIME_ID);
        BareLoop(argv[2], names, count);
        bareCpu[run] = Now(CLOCK_PROCESS_CPUTIME_ID) - bc0;
        bareWall[run] = Now(CLOCK_MONOTONIC) - bw0;
        printf("run %d: organize %.1f ms wall, %.1f ms CPU; bare loop %.1f ms wall, %.1f ms CPU\n", run + 1, wall[run],
               cpu[run], bareWall[run], bareCpu[run]);
    }
    // Each run's CPU against the bare loop right after it: a stretch where
    // the machine runs slower slows both alike.
    double ratio[50];
    for (int run = 0; run < runs; ++run)
        ratio[run] = cpu[run] / bareCpu[run];
    const double r = Median(ratio, runs);
    const double w = Median(wall, runs), c = Median(cpu, runs), bw = Median(bareWall, runs), bc = Median(bareCpu, runs);
    printf("%d files, median of %d: organize %.1f ms wall, %.1f ms CPU; bare loop %.1f ms wall, %.1f ms CPU; "
           "wall %.2fx, CPU %.2fx; CPU run by run %.2fx\n",
           count, runs, w, c, bw, bc, w / bw, c / bc, r);
    return 0;
}
