#pragma once
// Everything a wheel's picture is made of, as plain values: what the public
// painter's setters record, and what every host hands its painter. A look is
// described (DescribeHost) and composed (FrameStore) only when it is painted.

#include <QFont>
#include <QLocale>
#include <QRgb>
#include <QString>

#include "HostPicture.h"

namespace wheel {

struct WheelLook {
  // Range, value, angles, direction drawn, span, caps, colouring, format, text
  // visibility, busy phase and the sweep shown.
  HostState state;
  // The colours drawn, with alpha (QRgb, not premultiplied).
  QRgb doneStart = 0, doneEnd = 0, remaining = 0, inner = 0, text = 0;
  // What the text is drawn in, before the fitting into the inner disk.
  QFont font;
  // The numbers of the format are written in this locale.
  QLocale locale;
  // The format is the default one, "%p" and the locale's percent sign, as
  // QProgressBar's is until a format of its own is set: a new locale writes it
  // again.
  bool defaultFormat = true;
  // A text that stands for the format's, where ownText is set.
  bool ownText = false;
  QString ownTextValue;
};

}  // namespace wheel
