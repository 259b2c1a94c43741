/* What the start-up timers share: a monotonic clock in microseconds, and whether
 * a window carries a title (_NET_WM_NAME or WM_NAME). */
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <string.h>
#include <time.h>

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
