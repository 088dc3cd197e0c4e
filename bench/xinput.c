// Input through the X server's test extension, for bench/running.sh.
//   xinput keys N    presses the sixteen button keys of both players in turn,
//                    N presses in all, each held 40 ms, and reports how long
//                    each took to light its button on screen (the root
//                    window's pixel read back), then p50, p95 and max.
//   xinput move S    moves the pointer across the main window every
//                    millisecond for S seconds.
//   xinput game N    with the test game running on the engine: presses Right
//                    N times, each held until the picture's middle turns from
//                    the game's blues to joypad 1's Right colour, and reports
//                    how long that took, then p50, p95 and max.
// The main window must be at its design place, 298, 305, and focused.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// From the test extension's library; its header is not needed for two calls.
int XTestFakeKeyEvent(Display* display, unsigned int keycode, Bool is_press, unsigned long delay);
int XTestFakeMotionEvent(Display* display, int screen, int x, int y, unsigned long delay);

static const int windowX = 298, windowY = 305;

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static unsigned long Pixel(Display* d, int x, int y)
{
    XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel;
}

// Waits until the pixel is (or is no longer) the given one; the time taken, or -1.
static double WaitPixel(Display* d, int x, int y, unsigned long pixel, int equal, double limitMs)
{
    const double start = Now();
    while (Now() - start < limitMs) {
        if ((Pixel(d, x, y) == pixel) == equal)
            return Now() - start;
        // Reading back without a pause would keep the X server busy serving us.
        usleep(100);
    }
    return -1;
}

static int Compare(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

struct Button {
    KeySym key;
    int x, y; // a pixel inside the button, in the window
};

// Player 1's default keys, then player 2's; a point in each button's middle.
static const struct Button buttons[] = {
    {XK_Right, 60, 105},   {XK_Up, 37, 82},         {XK_Left, 15, 105},     {XK_Down, 37, 128},
    {XK_Tab, 86, 56},      {XK_Return, 82, 40},     {XK_Control_L, 54, 49}, {XK_Alt_L, 21, 49},
    {XK_d, 60, 255},       {XK_w, 37, 232},         {XK_a, 15, 255},        {XK_s, 37, 278},
    {XK_Shift_L, 86, 206}, {XK_Caps_Lock, 82, 190}, {XK_e, 54, 199},        {XK_q, 21, 199},
};

static int Keys(Display* d, int presses)
{
    const int count = sizeof buttons / sizeof buttons[0];
    double* took = calloc(presses, sizeof(double));
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        const struct Button* b = &buttons[i % count];
        const int x = windowX + b->x, y = windowY + b->y;
        const unsigned int code = XKeysymToKeycode(d, b->key);
        const unsigned long unlit = Pixel(d, x, y);
        const double pressed = Now();
        XTestFakeKeyEvent(d, code, True, 0);
        XFlush(d);
        took[i] = WaitPixel(d, x, y, unlit, 0, 500);
        if (took[i] < 0)
            ++missed;
        while (Now() - pressed < 40)
            usleep(1000);
        XTestFakeKeyEvent(d, code, False, 0);
        XFlush(d);
        if (WaitPixel(d, x, y, unlit, 1, 500) < 0)
            ++missed;
        usleep(20000);
    }
    qsort(took, presses, sizeof(double), Compare);
    printf("key to lit button over %d presses: p50 %.2f ms, p95 %.2f ms, max %.2f ms, missed %d\n", presses,
           took[presses / 2], took[(presses * 95) / 100], took[presses - 1], missed);
    free(took);
    return missed ? 1 : 0;
}

// The test game's blues have more blue than red; its Right colour more red.
static int Reddish(unsigned long pixel) { return ((pixel >> 16) & 0xff) > (pixel & 0xff) + 40; }

static double WaitReddish(Display* d, int x, int y, int reddish, double limitMs)
{
    const double start = Now();
    while (Now() - start < limitMs) {
        if (Reddish(Pixel(d, x, y)) == reddish)
            return Now() - start;
        usleep(100);
    }
    return -1;
}

static int Game(Display* d, int presses)
{
    // The middle of the screen area of the window at its design size.
    const int x = windowX + 296, y = windowY + 243;
    const unsigned int code = XKeysymToKeycode(d, XK_Right);
    double* took = calloc(presses, sizeof(double));
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        if (WaitReddish(d, x, y, 0, 500) < 0)
            ++missed;
        // Pressed at a random moment of the frame.
        usleep(20000 + rand() % 17000);
        XTestFakeKeyEvent(d, code, True, 0);
        XFlush(d);
        took[i] = WaitReddish(d, x, y, 1, 500);
        if (took[i] < 0)
            ++missed;
        XTestFakeKeyEvent(d, code, False, 0);
        XFlush(d);
    }
    qsort(took, presses, sizeof(double), Compare);
    printf("key to picture change over %d presses: p50 %.2f ms, p95 %.2f ms, max %.2f ms, missed %d\n", presses,
           took[presses / 2], took[(presses * 95) / 100], took[presses - 1], missed);
    free(took);
    return missed ? 1 : 0;
}

static int Move(Display* d, int seconds)
{
    const double start = Now();
    long moves = 0;
    while (Now() - start < seconds * 1000.0) {
        const int step = (int)(moves % 400);
        XTestFakeMotionEvent(d, -1, windowX + 100 + step, windowY + 200 + (step % 50), 0);
        XFlush(d);
        ++moves;
        usleep(1000);
    }
    printf("pointer moved %ld times in %d s\n", moves, seconds);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: xinput keys N | move SECONDS | game N\n");
        return 2;
    }
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "xinput: no X display\n");
        return 1;
    }
    const int n = atoi(argv[2]);
    const int status = strcmp(argv[1], "keys") == 0 ? Keys(d, n)
        : strcmp(argv[1], "game") == 0              ? Game(d, n)
                                                    : Move(d, n);
    XCloseDisplay(d);
    return status;
}
