#pragma once

#include <QColor>

#include "Color.h"

// The Qt colour of a colour value, system colour codes resolved at this call.
QColor ToQColor(TColor c);
