/* Start-up timer: starts a program and reports how long it took until a top-level
 * window with the given title was mapped, in microseconds, on stdout; then ends the
 * program with SIGTERM. The root window is watched before the program starts, so no
 * map can be missed.
 * Usage: map_timer TITLE PROGRAM [ARGUMENTS...]   (display from $DISPLAY) */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long NowMicros(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000000LL + ts.tv_nsec / 1000;
}

static int HasTitle(Display* d, Window w, const char* title) {
  const Atom names[2] = {XInternAtom(d, "_NET_WM_NAME", False), XA_WM_NAME};
  for (int i = 0; i < 2; ++i) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    if (XGetWindowProperty(d, w, names[i], 0, 1024, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
            Success &&
        data != NULL) {
      const int same = format == 8 && strlen(title) == count && memcmp(data, title, count) == 0;
      XFree(data);
      if (same) return 1;
    }
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: %s TITLE PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  Display* d = XOpenDisplay(NULL);
  if (d == NULL) {
    fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    return 1;
  }
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);

  const long long start = NowMicros();
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }

  long long mapped = -1;
  const int fd = ConnectionNumber(d);
  while (mapped < 0) {
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == MapNotify && HasTitle(d, e.xmap.window, argv[1])) {
        mapped = NowMicros() - start;
        break;
      }
    }
    if (mapped >= 0) break;
    fd_set in;
    FD_ZERO(&in);
    FD_SET(fd, &in);
    struct timeval limit = {20, 0};
    if (select(fd + 1, &in, NULL, NULL, &limit) <= 0) break;
  }
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(d);
  if (mapped < 0) {
    fprintf(stderr, "%s: no window \"%s\" was mapped within 20 s\n", argv[0], argv[1]);
    return 1;
  }
  printf("%lld\n", mapped);
  return 0;
}
