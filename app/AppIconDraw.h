#pragma once
// The program's icon as drawn: a small wheel three quarters done, blue ring, the
// done part running from green to red, black middle, transparent around the disk.
// The build draws it once and the program carries the pixels (AppIcon.cpp).

#include <QImage>

// The icon side pixels square, premultiplied ARGB.
QImage DrawWheelIcon(int side);
