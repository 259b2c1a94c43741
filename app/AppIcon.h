#pragma once
// The program's group icons, drawn by the program itself.

#include <QIcon>

// The group icon of that name: "ASMA" (the window's and taskbar's icon) has images
// of 48, 32 and 16 pixels square; any other name gives an empty icon.
QIcon LoadGroupIcon(const char* name);
