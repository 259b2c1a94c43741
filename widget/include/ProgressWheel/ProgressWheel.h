#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

#include <ProgressWheel/progresswheel_export.h>

class ProgressWheelPrivate;

/**
 * \class ProgressWheel
 * \brief A circular progress indicator for Qt Widgets.
 *
 * The wheel shows value() between minimum() and maximum() as a sector of a ring
 * that grows clockwise from startAngle() (counter-clockwise with
 * invertedAppearance()), with an inner disk of innerSize() percent
 * and an optional text() in the middle. Every frame is composed at three times the
 * widget's device resolution and reduced by exact area averaging, so its edges are
 * smooth at every size and scale factor.
 *
 * Where the two APIs meet, the wheel follows QProgressBar: the same range rules,
 * the same initial value (minimum() - 1, which shows nothing done and no text),
 * setValue() ignoring values outside the range, and the range 0..0 as a busy
 * indicator (an arc that travels round the ring). Replacing a QProgressBar with a
 * ProgressWheel changes only the picture.
 *
 * \code
 * auto* wheel = new ProgressWheel(parent);
 * wheel->setRange(0, files.size());
 * wheel->setGradientMode(ProgressWheel::AngleGradient);
 * wheel->setFormat(QStringLiteral("%v of %m"));
 * connect(worker, &Worker::copied, wheel, &ProgressWheel::setValue);
 * \endcode
 */
class PROGRESSWHEEL_EXPORT ProgressWheel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle NOTIFY startAngleChanged)
  Q_PROPERTY(int innerSize READ innerSize WRITE setInnerSize NOTIFY innerSizeChanged)
  Q_PROPERTY(bool invertedAppearance READ invertedAppearance WRITE setInvertedAppearance NOTIFY
                 invertedAppearanceChanged)
  Q_PROPERTY(int spanAngle READ spanAngle WRITE setSpanAngle NOTIFY spanAngleChanged)
  Q_PROPERTY(Qt::PenCapStyle capStyle READ capStyle WRITE setCapStyle NOTIFY capStyleChanged)
  Q_PROPERTY(bool textVisible READ isTextVisible WRITE setTextVisible NOTIFY textVisibleChanged)
  Q_PROPERTY(GradientMode gradientMode READ gradientMode WRITE setGradientMode NOTIFY gradientModeChanged)
  Q_PROPERTY(QColor doneStartColor READ doneStartColor WRITE setDoneStartColor RESET resetDoneStartColor NOTIFY
                 doneStartColorChanged)
  Q_PROPERTY(
      QColor doneEndColor READ doneEndColor WRITE setDoneEndColor RESET resetDoneEndColor NOTIFY doneEndColorChanged)
  Q_PROPERTY(QColor remainingColor READ remainingColor WRITE setRemainingColor RESET resetRemainingColor NOTIFY
                 remainingColorChanged)
  Q_PROPERTY(QColor innerColor READ innerColor WRITE setInnerColor RESET resetInnerColor NOTIFY innerColorChanged)
  Q_PROPERTY(QString format READ format WRITE setFormat RESET resetFormat NOTIFY formatChanged)
  Q_PROPERTY(QString text READ text NOTIFY textChanged)
  Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
  Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY animationDurationChanged)

 public:
  /**
   * How the done part of the ring is coloured. Every int is a value of the type,
   * so one from Designer, QML or a cast passes safely; setGradientMode() brings
   * one outside the three modes to the nearest of them.
   */
  enum GradientMode : int {
    NoGradient,        ///< One colour, doneEndColor(): the colour a full wheel has in every mode.
    PositionGradient,  ///< One colour that moves from doneStartColor() to doneEndColor() with the value.
    AngleGradient      ///< A gradient along the ring, from doneStartColor() at the start angle round to doneEndColor().
  };
  Q_ENUM(GradientMode)

  /** Constructs a wheel with the range 0..100 and nothing done, as a QProgressBar. */
  explicit ProgressWheel(QWidget* parent = nullptr);
  /** Destroys the wheel; its busy animation stops with it. */
  ~ProgressWheel() override;

  /**
   * \property ProgressWheel::minimum
   * The lowest value of the range; default 0. A minimum above maximum() raises the
   * maximum to it. A value that falls outside the new range resets the wheel
   * (see reset()). Notified by minimumChanged().
   */
  /** The lowest value of the range. \sa setMinimum() */
  int minimum() const;
  /**
   * \property ProgressWheel::maximum
   * The highest value of the range; default 100. A maximum below minimum() lowers
   * the minimum to it. minimum() == maximum() is a full wheel, and 0..0 makes the
   * wheel busy. Notified by maximumChanged().
   */
  /** The highest value of the range. \sa setMaximum() */
  int maximum() const;
  /**
   * \property ProgressWheel::value
   * The value shown, within minimum()..maximum(), or minimum() - 1 (nothing done,
   * no text) after construction and reset(). setValue() ignores a value outside
   * the range, except while the wheel is busy, as QProgressBar does. Notified by
   * valueChanged().
   *
   * A minimum of INT_MIN has no value below it: there reset() gives INT_MIN, and
   * the value INT_MIN, however it was set, shows as a reset wheel (nothing done,
   * no text), as in QProgressBar.
   */
  /** The current value. \sa setValue() */
  int value() const;

  /**
   * \property ProgressWheel::startAngle
   * Where the ring starts, in degrees clockwise from 12 o'clock, 0..359; default 0.
   * Values outside are clamped, not wrapped. Notified by startAngleChanged().
   */
  /** Where the ring starts, in degrees clockwise from 12 o'clock. */
  int startAngle() const;
  /** Sets the start angle, clamped to 0..359; emits startAngleChanged() on a change. */
  void setStartAngle(int degrees);

  /**
   * \property ProgressWheel::innerSize
   * The diameter of the inner disk in percent of the wheel, 0..99; default 50. 0
   * draws no inner disk, so the done sector reaches the centre. Notified by
   * innerSizeChanged().
   */
  /** The inner disk's diameter in percent of the wheel. */
  int innerSize() const;
  /** Sets the inner disk's diameter, clamped to 0..99; emits innerSizeChanged() on a change. */
  void setInnerSize(int percent);

  /**
   * \property ProgressWheel::invertedAppearance
   * Whether the done part grows counter-clockwise from startAngle(); default
   * false. The gradient of AngleGradient and the busy arc run the same way as
   * the done part. As QProgressBar mirrors itself, a right-to-left
   * layoutDirection() draws the mirror image of the left-to-right wheel: the
   * start angle is mirrored (drawn at 360 - startAngle()) and so is the
   * direction, so the wheel grows counter-clockwise, and an inverted one
   * clockwise. The picture is the left-to-right one reflected, pixel for pixel,
   * but for pixels where a frame sample lies exactly on a ray, which the sector
   * rule gives to the ray's clockwise side. Notified by invertedAppearanceChanged().
   */
  /** Whether the done part grows counter-clockwise (before a right-to-left layout's mirror). */
  bool invertedAppearance() const;
  /** Sets the direction; emits invertedAppearanceChanged() on a change. */
  void setInvertedAppearance(bool inverted);

  /**
   * \property ProgressWheel::spanAngle
   * How many degrees of the circle the ring covers, 1..360; default 360. Below
   * 360 the wheel is a gauge: the ring runs spanAngle() degrees clockwise from
   * startAngle() (counter-clockwise when the direction is inverted), value()
   * fills that arc in proportion, and outside it the wheel shows its background,
   * as its corners do. The gradient of AngleGradient runs over the span, and the
   * busy arc enters at the span's start and leaves at its end. The inner disk
   * stays whole. Values outside are clamped. Notified by spanAngleChanged().
   */
  /** How many degrees of the circle the ring covers. */
  int spanAngle() const;
  /** Sets the ring's span, clamped to 1..360; emits spanAngleChanged() on a change. */
  void setSpanAngle(int degrees);

  /**
   * \property ProgressWheel::capStyle
   * How the done arc ends: Qt::FlatCap (the default) along the rays from the
   * centre, or Qt::RoundCap in half disks whose diameter is the ring's width,
   * centred on the ring's middle line (halfway between the outer edge and the
   * inner disk), so even a value just past the minimum shows a dot. The ends
   * never leave the ring nor, on a gauge, the span. The busy arc has the same
   * ends. Any other style is taken as Qt::FlatCap. Notified by capStyleChanged().
   */
  /** How the done arc ends: Qt::FlatCap or Qt::RoundCap. */
  Qt::PenCapStyle capStyle() const;
  /** Sets how the done arc ends; a style other than Qt::RoundCap is Qt::FlatCap. Emits capStyleChanged() on a change. */
  void setCapStyle(Qt::PenCapStyle style);

  /**
   * \property ProgressWheel::textVisible
   * Whether text() is drawn in the middle; default true. A busy wheel draws no text.
   * The text always lies inside the inner disk: where it does not fit in the
   * widget's font it is drawn smaller (down to 6 pixels), then elided, and without
   * room for a line of text (or without an inner disk) it is left out.
   * Notified by textVisibleChanged().
   */
  /** Whether the text is drawn. */
  bool isTextVisible() const;
  /** Shows or hides the text; emits textVisibleChanged() on a change. */
  void setTextVisible(bool visible);

  /**
   * \property ProgressWheel::gradientMode
   * How the done part is coloured; default NoGradient. Notified by
   * gradientModeChanged().
   */
  /** How the done part is coloured. */
  GradientMode gradientMode() const;
  /** Sets the colouring mode; emits gradientModeChanged() on a change. */
  void setGradientMode(GradientMode mode);

  /**
   * \property ProgressWheel::doneStartColor
   * The first colour of the done part's gradients (PositionGradient at the minimum,
   * AngleGradient at the start angle). Unset, or set to an invalid QColor, it
   * follows the palette's Highlight; the getter gives the colour that is drawn.
   * Reset by resetDoneStartColor(); notified by doneStartColorChanged(), also when
   * a palette change alters the colour drawn.
   */
  /** The colour the gradients start from. */
  QColor doneStartColor() const;
  /** Sets the colour the gradients start from; an invalid colour follows the palette. */
  void setDoneStartColor(const QColor& color);
  /** Makes the start colour follow the palette's Highlight again. */
  void resetDoneStartColor();
  /**
   * \property ProgressWheel::doneEndColor
   * The colour of the done part in NoGradient, and the last colour of the
   * gradients. Unset it follows the palette's Highlight. Reset by
   * resetDoneEndColor(); notified by doneEndColorChanged().
   */
  /** The done colour, and the colour the gradients end at. */
  QColor doneEndColor() const;
  /** Sets the done colour; an invalid colour follows the palette. */
  void setDoneEndColor(const QColor& color);
  /** Makes the done colour follow the palette's Highlight again. */
  void resetDoneEndColor();
  /**
   * \property ProgressWheel::remainingColor
   * The colour of the part of the ring still to do. Unset it follows the palette's
   * Mid. Reset by resetRemainingColor(); notified by remainingColorChanged().
   */
  /** The colour of the remaining part of the ring. */
  QColor remainingColor() const;
  /** Sets the remaining part's colour; an invalid colour follows the palette. */
  void setRemainingColor(const QColor& color);
  /** Makes the remaining colour follow the palette's Mid again. */
  void resetRemainingColor();
  /**
   * \property ProgressWheel::innerColor
   * The colour of the inner disk. Unset it follows the palette's Base. Reset by
   * resetInnerColor(); notified by innerColorChanged().
   *
   * Every colour of the wheel may have alpha: Qt::transparent makes the inner
   * disk a hole, and a translucent colour blends over what lies behind the
   * wheel. While any colour (or the palette's background) has alpha, the wheel's
   * background is transparent, so its corners and the outside of a gauge show
   * the parent too. Opaque colours paint the widget opaquely, as before. The
   * getters give the colour drawn, alpha included.
   */
  /** The colour of the inner disk. */
  QColor innerColor() const;
  /** Sets the inner disk's colour; an invalid colour follows the palette. */
  void setInnerColor(const QColor& color);
  /** Makes the inner colour follow the palette's Base again. */
  void resetInnerColor();

  /**
   * \property ProgressWheel::format
   * The text's format: "%p" is replaced by the percent done, "%v" by the value and
   * "%m" by the number of steps (maximum() - minimum()), numbers in the widget's
   * locale. As with QProgressBar, the default is "%p" followed by the locale's
   * percent sign (QLocale::percent(): "%p%" in most locales, "%p" and U+066A U+061C
   * in Arabic (Egypt)), written again when the widget's locale changes, until a
   * format of another text is set. Reset by resetFormat(); notified by
   * formatChanged(), also when a new locale changes the default format.
   */
  /** The format of the text. */
  QString format() const;
  /** Sets the format of the text; emits formatChanged() on a change. Setting the
   * text the format already is keeps a default format default, as QProgressBar. */
  void setFormat(const QString& format);
  /** Sets the format back to the default one, "%p" and the locale's percent sign. */
  void resetFormat();

  /**
   * \property ProgressWheel::text
   * The text shown in the middle: format() filled in. Empty while busy and while
   * the value is below the minimum. Read-only; notified by textChanged().
   */
  /** The text shown in the middle; a subclass may give its own. */
  virtual QString text() const;

  /**
   * \property ProgressWheel::busy
   * True for the range 0..0: the wheel then shows an arc that travels round the
   * ring instead of a value (while it is shown) and no text. Read-only; notified
   * by busyChanged().
   */
  /** Whether the wheel is a busy indicator (the range 0..0). */
  bool isBusy() const;

  /**
   * \property ProgressWheel::animationDuration
   * How long, in milliseconds, the picture takes to sweep from the old value to a
   * new one, easing out, a frame at each refresh of the screen; 0 (the default)
   * shows every value at once. value(), text() and the signals change at once all
   * the same; only the ring follows. A hidden wheel does not sweep. Values below 0
   * count as 0. Notified by animationDurationChanged(). QProgressBar has no such
   * property.
   */
  /** The duration of a value's sweep, in milliseconds; 0 for none. */
  int animationDuration() const;
  /** Sets the duration of a value's sweep; emits animationDurationChanged() on a change. */
  void setAnimationDuration(int milliseconds);

  /**
   * A square in which the widest text of format() fits the inner disk in the
   * widget's font (for an inner disk under 60 percent, a disk of 60 percent), at
   * least 80 pixels and five font heights, at most 4096 pixels.
   */
  QSize sizeHint() const override;
  /**
   * A square of two font heights, within 16..64 pixels, whatever the format: in a
   * smaller wheel than the text needs, the text is drawn in a smaller font (down
   * to 6 pixels), then elided, and where the inner disk has no room for a line
   * of text, or there is no inner disk, it is left out. The text never leaves the
   * inner disk. Unlike QProgressBar, the text does not set a minimum size.
   */
  QSize minimumSizeHint() const override;
  /** True: the wheel is round, and a layout gives it as much height as width. */
  bool hasHeightForWidth() const override;
  /** The height for a width: the same, so the wheel's square fills the widget. */
  int heightForWidth(int width) const override;

 public Q_SLOTS:
  /** Sets the value; a value outside the range is ignored unless the wheel is busy. */
  void setValue(int value);
  /** Sets the range; a maximum below the minimum becomes the minimum. */
  void setRange(int minimum, int maximum);
  /** Sets the minimum, raising the maximum to it if needed. */
  void setMinimum(int minimum);
  /** Sets the maximum, lowering the minimum to it if needed. */
  void setMaximum(int maximum);
  /** Back to minimum() - 1: nothing done and no text, as a fresh wheel. At a
   * minimum of INT_MIN, which has no value below it, the value becomes INT_MIN,
   * which then shows the same way (see value). */
  void reset();

 Q_SIGNALS:
  /** The minimum changed. */
  void minimumChanged(int minimum);
  /** The maximum changed. */
  void maximumChanged(int maximum);
  /** setValue() changed the value. As with QProgressBar, reset() and the reset a range change makes do not emit it. */
  void valueChanged(int value);
  /** The start angle changed. */
  void startAngleChanged(int degrees);
  /** The inner disk's size changed. */
  void innerSizeChanged(int percent);
  /** The direction of growth was inverted or set back. */
  void invertedAppearanceChanged(bool inverted);
  /** The ring's span changed. */
  void spanAngleChanged(int degrees);
  /** The ends of the done arc changed. */
  void capStyleChanged(Qt::PenCapStyle style);
  /** The text was shown or hidden. */
  void textVisibleChanged(bool visible);
  /** The colouring mode changed. */
  void gradientModeChanged(ProgressWheel::GradientMode mode);
  /** The start colour drawn changed. */
  void doneStartColorChanged(const QColor& color);
  /** The done colour drawn changed. */
  void doneEndColorChanged(const QColor& color);
  /** The remaining colour drawn changed. */
  void remainingColorChanged(const QColor& color);
  /** The inner colour drawn changed. */
  void innerColorChanged(const QColor& color);
  /** The format changed. */
  void formatChanged(const QString& format);
  /** The text shown changed. */
  void textChanged(const QString& text);
  /** The wheel became busy or stopped being busy. */
  void busyChanged(bool busy);
  /** The duration of a value's sweep changed. */
  void animationDurationChanged(int milliseconds);

 protected:
  /** Handles the events of the wheel; overridden so later versions can add to it. */
  bool event(QEvent* event) override;
  /** Puts the composed frame on screen. */
  void paintEvent(QPaintEvent* event) override;
  /** Composes the next frame for the new size. */
  void resizeEvent(QResizeEvent* event) override;
  /** Starts the busy animation of a busy wheel. */
  void showEvent(QShowEvent* event) override;
  /** Stops the busy animation. */
  void hideEvent(QHideEvent* event) override;
  /** Follows palette, font, locale, style and layout direction changes. */
  void changeEvent(QEvent* event) override;
  /** Moves the busy arc. */
  void timerEvent(QTimerEvent* event) override;
  /** Takes the text of the moment a listener connects to textChanged(), which the
   * wheel then formats at each change; without a listener it formats the text
   * only when it is read or drawn. */
  void connectNotify(const QMetaMethod& signal) override;

 private:
  friend class ProgressWheelPrivate;
  std::unique_ptr<ProgressWheelPrivate> const d;
  Q_DISABLE_COPY(ProgressWheel)
};
