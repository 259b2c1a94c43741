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

#include "x11_window.h"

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
