#pragma once
// The painter behind every host: a look, recorded by setters, and the frame it
// was last composed into. Compose describes and composes only when the look,
// the size, the ratio, the background or the text changed since the last
// frame; otherwise the kept frame is what is shown. The public
// ProgressWheelPainter and the host glue of the widget and the Qt Quick item
// each own one.

#include <QImage>
#include <QLocale>
#include <QRect>
#include <QRgb>
#include <QString>
#include <optional>
#include <vector>

#include "FrameStore.h"
#include "WheelLook.h"

namespace wheel {

class LookPainter {
 public:
  LookPainter();
  // The look; whoever changes it calls Changed() afterwards.
  WheelLook& Look() { return look_; }
  const WheelLook& Look() const { return look_; }
  void Changed() { dirty_ = true; }
  // What the text is made of changed (range, value, format, own text).
  void TextInputsChanged() {
    textValid_ = false;
    dirty_ = true;
  }
  // The look's own text, or its format filled in, in its locale: written out
  // again only when what it is made of changed.
  const QString& FormattedText() const;
  // A new locale for the numbers of the text: whether it was new. The default
  // format takes its percent sign.
  bool SetLocale(const QLocale& locale);
  // A format of the host's own: whether it changed. As in QProgressBar, the one
  // the format already is changes nothing, and a default format stays default.
  bool SetFormat(const QString& format);
  // Back to the default format of the locale: whether the format changed.
  bool ResetFormat();
  // "%p" and the locale's percent sign: QProgressBar's default format.
  static QString DefaultFormat(const QLocale& locale);
  // Whether a change waits to be composed.
  bool Dirty() const { return dirty_; }
  // Every pixel kept forgotten: the next frame is whole.
  void Invalidate();

  // The frame of the look showing text for a width x height host (logical
  // pixels) of deviceWidth x deviceHeight pixels at ratio, over the opaque
  // background back, or over transparency with alpha. True when something was
  // composed; its device pixels are added to what TakeChanged() gives.
  // A large frame is composed and kept only within shown (FrameStore::ViewOf).
  bool Compose(const QString& text, int width, int height, int deviceWidth, int deviceHeight, qreal ratio, bool alpha,
               QRgb back, const std::optional<QRect>& shown = std::nullopt);
  const QImage& Image() const { return store_.Image(); }
  // The device pixel of the frame at the image's top-left.
  QPoint Origin() const { return store_.Origin(); }
  void CopyTo(const QRect& r, uchar* dst, qsizetype bytesPerLine) { store_.CopyTo(r, dst, bytesPerLine); }
  std::vector<TRect> ChangedParts() const { return store_.ChangedParts(); }
  QRect TakeChanged();
  // The same as the parts of the frames composed since (at most kMaxParts of
  // them; past that, the one rectangle that holds them all). A frame has the old
  // and the new text's place, four rectangles, two wedges of up to twelve bands
  // each and a recolour's done part of up to twice twelve (IncrementalFrame).
  static constexpr std::size_t kMaxParts = 64;
  std::vector<QRect> TakeChangedParts();

 private:
  struct Target {
    int width = -1, height = -1, deviceWidth = -1, deviceHeight = -1;
    qreal ratio = 0;
    bool alpha = false;
    QRgb back = 0;
    QRect view;  // of the frame, the part kept
    friend bool operator==(const Target&, const Target&) = default;
  };
  WheelLook look_;
  QLocale textLocale_ = TextLocale(QLocale());  // look_.locale, as the text is written in it
  mutable bool textValid_ = false;
  mutable QString formatted_;
  FrameStore store_;
  bool dirty_ = true;
  Target target_;
  QString text_;
  QRect changed_;
  std::vector<QRect> parts_;  // of changed_, unless there were too many
};

}  // namespace wheel
