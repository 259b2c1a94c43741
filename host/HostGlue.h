#pragma once
// What every public host of the wheel (the widget, the Qt Quick item) keeps and
// does the same way: the wheel's settings, its colours with the palette behind
// the unset ones, its text, the sweep of a new value, the busy arc's timer, the
// change signals of colours and text, and the painter that composes its frames.
// A host maps its own properties onto this and shows the frame it is given.
//
// Frames are lazy: a setter only records the change and asks its host for a
// frame (Host::FrameDue). The host composes once when it paints (Compose), so
// several setters in a row compose one frame and a hidden wheel composes none.

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLocale>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "LookPainter.h"

namespace wheel {

// The palette colours a host's unset colours follow, and its background.
struct HostPalette {
  QColor highlight, mid, base, text, window;
};

class HostGlue {
 public:
  // What a host does for its glue.
  class Host {
   public:
    // Whether the wheel can be seen now: only a seen wheel sweeps and ticks.
    virtual bool Seen() const = 0;
    // The refresh rate of the screen the wheel is on, in Hz (0 when unknown).
    virtual qreal RefreshRate() const = 0;
    // Something shown changed: the host asks for a paint (or a polish).
    virtual void FrameDue() = 0;
    // The text the host shows (the widget's may be a subclass's own).
    virtual QString Text() const = 0;
    // The text shown changed.
    virtual void TextChanged(const QString& text) = 0;
    // Whether anyone listens to the text's signal: without a listener the text
    // is not formatted at each change of value.
    virtual bool TextWatched() const = 0;
    // A colour drawn changed, with its new value.
    virtual void ColourChanged(int colour, const QColor& now) = 0;

   protected:
    ~Host() = default;
  };

  enum Colour { kDoneStart, kDoneEnd, kRemaining, kInner, kColours };

  // owner receives the glue's timer events and hands them to TimerEvent: the
  // host's own QObject, so its timers are the host's.
  HostGlue(Host& host, QObject& owner);
  HostGlue(const HostGlue&) = delete;
  HostGlue& operator=(const HostGlue&) = delete;

  // The settings. A host that changes them calls Changed() (or, for what the
  // text is made of, TextInputsChanged()) afterwards.
  HostState& State() { return painter_.Look().state; }
  const HostState& State() const { return painter_.Look().state; }
  void Changed();
  void TextInputsChanged();
  // A change that may reach every pixel (a new palette, font or size): the next
  // frame is composed whole.
  void Invalidate();

  // Colours: the one set, or the palette's for an unset (invalid) one.
  QColor ColourOf(Colour c) const;
  void SetColour(Colour c, const QColor& color);
  void SetPalette(const HostPalette& palette);
  const HostPalette& Palette() const { return palette_; }
  // Whether a colour drawn, or the background, has alpha: the frame is then
  // composed over transparency.
  bool Translucent() const;
  // Each colour signal fires when the colour its getter gives is new.
  void NotifyColours();

  // The format filled in, in the locale, written out again only when what it is
  // made of changed; the host's Text() usually gives this.
  QString FormattedText() const { return painter_.FormattedText(); }
  void SetLocale(const QLocale& locale) {
    if (painter_.SetLocale(locale)) host_.FrameDue();
  }
  // The format as QProgressBar keeps it (LookPainter::SetFormat): true when it
  // changed. The default one follows the locale.
  bool SetFormat(const QString& format);
  bool ResetFormat();
  // Whether the format differs from the one last told: a host signals it then,
  // also where a new locale rewrote the default format unseen.
  bool TakeFormatChange();
  // The format in locale: the default one of locale, or the one set.
  QString FormatIn(const QLocale& locale) const {
    return painter_.Look().defaultFormat ? LookPainter::DefaultFormat(locale) : State().format;
  }
  // The text signal, when the host's Text() is new. Nothing is formatted while
  // no one listens: a host calls WatchText() when a listener connects, which
  // takes the text of that moment as the one its next change is told from.
  void NotifyText();
  void WatchText() { notifiedText_ = host_.Text(); }
  // What the last text signal said.
  const QString& NotifiedText() const { return notifiedText_; }

  // A change of value or range sweeps from the fraction shown before it
  // (Shown(), read before the change) to the new value's.
  double Shown() const { return sweep_.Shown(State()); }
  void Sweep(double shownBefore);
  void StopSweep();
  bool Sweeping() const { return sweep_.Running(); }
  int AnimationDuration() const { return animationDuration_; }
  bool SetAnimationDuration(int milliseconds);

  // The busy arc ticks while the wheel is busy and seen; a wheel that cannot be
  // seen has no sweep either. Called when either may have changed.
  void UpdateAnimation();

  // The frame for a width x height host (logical pixels) of deviceWidth x
  // deviceHeight pixels at ratio in font, over the background colour back
  // (opaque) or transparency (alpha), composed when anything it shows changed
  // since the last one: true when it was. TakeChanged() gives the device pixels
  // changed since it was last called, ChangedParts() those of this frame.
  // A large frame is kept only within shown, the device pixels of it that are seen
  // (none: all of them); Image() then holds the frame's pixels from Origin() on.
  bool Compose(int width, int height, int deviceWidth, int deviceHeight, qreal ratio, bool alpha, QRgb back,
               const QFont& font, const std::optional<QRect>& shown = std::nullopt);
  QRect TakeChanged() { return painter_.TakeChanged(); }
  // The same as the parts of the frames composed since (LookPainter::TakeChangedParts).
  std::vector<QRect> TakeChangedParts() { return painter_.TakeChangedParts(); }
  const QImage& Image() const { return painter_.Image(); }
  QPoint Origin() const { return painter_.Origin(); }
  // Image()'s pixels of r (its coordinates) into dst (FrameStore::CopyTo).
  void CopyTo(const QRect& r, uchar* dst, qsizetype bytesPerLine) { painter_.CopyTo(r, dst, bytesPerLine); }
  std::vector<TRect> ChangedParts() const { return painter_.ChangedParts(); }

  // A timer event of the owner: true when it was the glue's (a sweep's frame or a
  // tick of the busy arc).
  bool TimerEvent(QTimerEvent* event);

 private:
  Host& host_;
  QObject& owner_;
  LookPainter painter_;
  QColor set_[kColours];  // invalid: from the palette
  QColor notified_[kColours];
  HostPalette palette_;
  QString notifiedText_;
  QString notifiedFormat_;

  QBasicTimer busyTimer_, sweepTimer_;
  double busyFrameMs_ = 0;  // the screen's frame the busy arc steps at
  int64_t busyTicks_ = 0;   // since the arc last started
  int busyIntervalMs_ = 0;  // what the busy timer waits
  ValueSweep sweep_;
  int animationDuration_ = 0;
};

}  // namespace wheel
