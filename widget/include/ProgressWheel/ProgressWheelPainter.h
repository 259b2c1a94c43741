#pragma once

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

#include <ProgressWheel/ProgressWheel.h>
#include <ProgressWheel/progresswheel_export.h>

class QImage;
class QPainter;
class ProgressWheelPainterPrivate;

/**
 * \class ProgressWheelPainter
 * \brief Paints a progress wheel with any QPainter: in an item view's cell, on a
 * printer, into an image, or in a widget of your own.
 *
 * The painter holds every picture setting of the ProgressWheel widget, with the
 * same names, defaults and rules, as plain values: it has no palette, no
 * timers and no signals. paint() draws the wheel into a rectangle at the
 * target's device pixel ratio, and toImage() gives the same picture as an
 * image. For the same settings, size and ratio its pixels are those that the
 * widget's QWidget::render() gives, exactly; the painter draws no background, so
 * over any surface it equals a widget whose palette's window colour is
 * transparent, rendered over that surface.
 *
 * The painter keeps the frame it composed last. Painting an unchanged picture
 * again is a copy, and a new value composes only what changed, as the widget
 * does. What it keeps is bounded by the size it paints at and is freed with the
 * painter; a copy starts without it.
 *
 * \code
 * ProgressWheelPainter wheel;
 * wheel.setRange(0, 100);
 * wheel.setValue(42);
 * wheel.setGradientMode(ProgressWheel::AngleGradient);
 * wheel.paint(&painter, QRectF(10, 10, 64, 64));
 * \endcode
 *
 * A painter object is not shared between threads: give each thread its own copy.
 */
class PROGRESSWHEEL_EXPORT ProgressWheelPainter {
 public:
  /** The busy arc goes round the ring in this many phases (see setBusyPhase()). */
  static constexpr int BusyPhases = 120;

  /**
   * A painter of the range 0..100 with nothing done (value -1), start angle 0,
   * span 360, inner size 50, flat caps, NoGradient, the default format with the text
   * shown, in the default QFont and QLocale. The colours are those of the
   * application's palette at the moment of construction (QPalette's Highlight,
   * Highlight, Mid, Base and Text), as an unset colour of the widget is drawn.
   */
  ProgressWheelPainter();
  /** Destroys the painter and the frame it keeps. */
  ~ProgressWheelPainter();
  /** A copy of the settings; the copy keeps no frame of its own yet. */
  ProgressWheelPainter(const ProgressWheelPainter& other);
  /** Takes other's settings; the frame kept is dropped. */
  ProgressWheelPainter& operator=(const ProgressWheelPainter& other);
  /** Takes other's settings and frame; as with Qt's own types, other may then only
   * be assigned to or destroyed. */
  ProgressWheelPainter(ProgressWheelPainter&& other) noexcept;
  /** Takes other's settings and frame; other may then only be assigned to or destroyed. */
  ProgressWheelPainter& operator=(ProgressWheelPainter&& other) noexcept;

  /** The lowest value of the range; default 0. */
  int minimum() const;
  /** The highest value of the range; default 100. 0..0 is busy (see busyPhase()). */
  int maximum() const;
  /** Sets the range as ProgressWheel::setRange(): a maximum below the minimum becomes the
   * minimum, and a value the new range cannot show resets the painter (see reset()). */
  void setRange(int minimum, int maximum);
  /** Sets the minimum, raising the maximum to it if needed. */
  void setMinimum(int minimum);
  /** Sets the maximum, lowering the minimum to it if needed. */
  void setMaximum(int maximum);
  /** The value drawn, or minimum() - 1 (nothing done, no text). */
  int value() const;
  /** Sets the value; outside the range it is ignored unless the painter is busy, as
   * ProgressWheel::setValue() does. */
  void setValue(int value);
  /** Back to minimum() - 1 (at the bottom of the int range: the minimum itself, which
   * still shows nothing done and no text). */
  void reset();
  /** Whether the range is 0..0: the painter then draws the busy arc at busyPhase() and no text. */
  bool isBusy() const;

  /** Where the ring starts, in degrees clockwise from 12 o'clock, 0..359; default 0. */
  int startAngle() const;
  /** Sets the start angle, clamped (not wrapped) to 0..359. */
  void setStartAngle(int degrees);
  /** How many degrees the ring covers from startAngle(), 1..360; default 360. Below
   * 360 the wheel is a gauge, as ProgressWheel::spanAngle describes. */
  int spanAngle() const;
  /** Sets the span, clamped to 1..360. */
  void setSpanAngle(int degrees);
  /** The inner disk's diameter in percent of the wheel, 0..99; default 50. */
  int innerSize() const;
  /** Sets the inner disk's diameter, clamped to 0..99. */
  void setInnerSize(int percent);
  /** Whether the done part grows counter-clockwise from startAngle(); default false. */
  bool invertedAppearance() const;
  /** Sets the direction of growth, before layoutDirection()'s mirroring. */
  void setInvertedAppearance(bool inverted);
  /** The layout direction the wheel is drawn for; default Qt::LeftToRight. As in a
   * right-to-left widget, Qt::RightToLeft draws the mirror image of the wheel:
   * start angle and direction mirrored. */
  Qt::LayoutDirection layoutDirection() const;
  /** Sets the layout direction; Qt::LayoutDirectionAuto counts as left to right. */
  void setLayoutDirection(Qt::LayoutDirection direction);
  /** How the done arc ends: Qt::FlatCap (the default) or Qt::RoundCap. */
  Qt::PenCapStyle capStyle() const;
  /** Sets how the done arc ends; a style other than Qt::RoundCap is Qt::FlatCap. */
  void setCapStyle(Qt::PenCapStyle style);
  /** How the done part is coloured; default ProgressWheel::NoGradient. */
  ProgressWheel::GradientMode gradientMode() const;
  /** Sets the colouring mode; a value outside the enum is brought to the nearest mode. */
  void setGradientMode(ProgressWheel::GradientMode mode);

  /** The first colour of the gradients (PositionGradient at the minimum,
   * AngleGradient at the start angle). Every colour of the painter is drawn as it
   * is, alpha included; an invalid colour given to a setter is Qt::transparent. */
  QColor doneStartColor() const;
  /** Sets the colour the gradients start from. */
  void setDoneStartColor(const QColor& color);
  /** The done colour of NoGradient, and the last colour of the gradients. */
  QColor doneEndColor() const;
  /** Sets the done colour. */
  void setDoneEndColor(const QColor& color);
  /** The colour of the part of the ring still to do. */
  QColor remainingColor() const;
  /** Sets the remaining part's colour. */
  void setRemainingColor(const QColor& color);
  /** The colour of the inner disk; Qt::transparent makes it a hole. */
  QColor innerColor() const;
  /** Sets the inner disk's colour. */
  void setInnerColor(const QColor& color);
  /** The colour of the text (the widget draws it in its palette's Text). */
  QColor textColor() const;
  /** Sets the text's colour. */
  void setTextColor(const QColor& color);

  /** The text's format: "%p" the percent done, "%v" the value, "%m" the number of
   * steps (maximum() - minimum()), numbers in locale(). The default, as the
   * widget's, is "%p" followed by the percent sign of locale(), written again by
   * setLocale() until a format of another text is set. */
  QString format() const;
  /** Sets the format of the text. */
  void setFormat(const QString& format);
  /** Sets the format back to the default one, "%p" and the locale's percent sign. */
  void resetFormat();
  /** The text drawn: format() filled in (empty while busy or below the minimum), or
   * the text given to setText(). Formatted when asked for, not at each setter. */
  QString text() const;
  /** Draws this text in place of format()'s; a null QString goes back to the format. */
  void setText(const QString& text);
  /** Whether the text is drawn; default true. A busy painter draws none. */
  bool isTextVisible() const;
  /** Shows or hides the text. */
  void setTextVisible(bool visible);
  /** The font of the text; default QFont(), whose unset parts are the application
   * font's when the wheel is painted. Where the text does not fit the inner disk
   * it is drawn smaller (down to 6 pixels), then elided, as in the widget. */
  QFont font() const;
  /** Sets the font of the text. */
  void setFont(const QFont& font);
  /** The locale the numbers of the text are written in; default QLocale(). */
  QLocale locale() const;
  /** Sets the locale of the text's numbers. */
  void setLocale(const QLocale& locale);

  /** Where the busy arc stands, 0..BusyPhases - 1, a phase 3 degrees; default
   * 0. A busy arc goes round in 1.6 s: the widget moves its own a finer step at
   * each frame of its screen (3.825 degrees at 60 Hz). */
  int busyPhase() const;
  /** Sets where the busy arc stands, taken modulo BusyPhases. */
  void setBusyPhase(int phase);

  /**
   * Draws the wheel into rect with painter, at the device pixel ratio of the
   * painter's device; what lies under the wheel's corners is left alone. The
   * picture is the one a widget of rect's size would show (its size rounded up
   * to whole pixels), placed at rect's top left; rect's position is taken in the
   * painter's coordinates, so the painter's transform applies. An empty or
   * negative rect draws nothing; a null or inactive painter is refused with a
   * warning. A wheel of more than 4096 device pixels a side is composed at that
   * side and scaled up, so the memory it takes stays bounded (about 64 MB).
   */
  void paint(QPainter* painter, const QRectF& rect) const;
  /**
   * The wheel as an image of size logical pixels at devicePixelRatio (a ratio of
   * 0 or less counts as 1): ARGB32_Premultiplied, transparent outside the wheel,
   * with that ratio set. An empty size gives a null image. Past the bound of
   * paint() the image is the bounded frame (at most 4096 pixels a side, ratio 1).
   */
  QImage toImage(const QSize& size, qreal devicePixelRatio = 1.0) const;

 private:
  friend class ProgressWheelPainterPrivate;
  std::unique_ptr<ProgressWheelPainterPrivate> d;
};
