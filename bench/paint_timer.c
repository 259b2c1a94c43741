/* First-frame timer: starts a program and reports how long it took until a
 * top-level window with the given title was mapped, and until the pixel at client
 * point (X, Y) of that window showed the colour RRGGBB (each channel within 8),
 * in microseconds, as "MAPPED PAINTED" on stdout; then ends the program with
 * SIGTERM. A program paints its whole window in one put of its backing store, so
 * the probe's final colour marks the first painted frame. With "-" for the colour
 * it waits 0.4 s after the map instead and prints the probe's colour as RRGGBB,
 * which is how a script learns the colour to wait for.
 * Usage: paint_timer TITLE X Y RRGGBB|- PROGRAM [ARGUMENTS...]   (display from $DISPLAY) */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "x11_window.h"

/* A window can go away or not be viewable yet between events; such a read just
 * fails and is tried again. */
static int IgnoreError(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

/* The probe's colour as 0xRRGGBB, or -1 when it cannot be read. */
static long Probe(Display* d, Window w, int x, int y) {
  XImage* image = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == NULL) return -1;
  const long pixel = (long)(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}

static int Near(long a, long b) {
  for (int shift = 0; shift < 24; shift += 8) {
    const long ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    if (ca - cb > 8 || cb - ca > 8) return 0;
  }
  return 1;
}

static void Stop(pid_t child) {
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
}

int main(int argc, char** argv) {
  if (argc < 6) {
    fprintf(stderr, "usage: %s TITLE X Y RRGGBB|- PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const char* title = argv[1];
  const int x = atoi(argv[2]), y = atoi(argv[3]);
  const int learn = strcmp(argv[4], "-") == 0;
  const long expected = learn ? 0 : strtol(argv[4], NULL, 16);
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  XSetErrorHandler(IgnoreError);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

  const long long start = NowMicros();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execv(argv[5], argv + 5);
    _exit(127);
  }

  const long long limit = start + 20000000LL;
  long long mapped = -1;
  Window window = 0;
  const int fd = ConnectionNumber(d);
  while (mapped < 0 && NowMicros() < limit) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && HasTitle(d, e.xmap.window, title)) {
        mapped = NowMicros() - start;
        window = e.xmap.window;
        break;
      }
    }
    if (mapped >= 0) break;
    fd_set in;
    FD_ZERO(&in);
    FD_SET(fd, &in);
    struct timeval wait = {1, 0};
    select(fd + 1, &in, NULL, NULL, &wait);
  }
  if (mapped < 0) {
    Stop(child);
    fprintf(stderr, "%s: no window \"%s\" was mapped within 20 s\n", argv[0], title);
    return 1;
  }

  if (learn) {
    usleep(400000);
    const long pixel = Probe(d, window, x, y);
    Stop(child);
    if (pixel < 0) {
      fprintf(stderr, "%s: cannot read the probe\n", argv[0]);
      return 1;
    }
    printf("%06lX\n", pixel);
    return 0;
  }

  long long painted = -1;
  while (NowMicros() < limit) {
    const long pixel = Probe(d, window, x, y);
    if (pixel >= 0 && Near(pixel, expected)) {
      painted = NowMicros() - start;
      break;
    }
    usleep(200);
  }
  Stop(child);
  XCloseDisplay(d);
  if (painted < 0) {
    fprintf(stderr, "%s: the probe of \"%s\" never showed %06lX within 20 s\n", argv[0], title, expected);
    return 1;
  }
  printf("%lld %lld\n", mapped, painted);
  return 0;
}
