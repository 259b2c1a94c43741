#pragma once

#include <QBasicTimer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QQuickItem>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "HostGlue.h"

/**
 * \qmltype ProgressWheel
 * \brief A circular progress indicator for Qt Quick, drawn by the same core as the
 * ProgressWheel widget.
 *
 * Where the two meet, the item follows Qt Quick Controls' ProgressBar: `from`,
 * `to` and `value` are real numbers with the defaults 0, 1 and 0; `value` is
 * clamped to the range once the item is complete (so the order of bindings in a
 * declaration does not matter); `position` is (value - from) / (to - from), 0 for
 * an empty range; `indeterminate` shows activity instead of a value.
 *
 * Every frame is composed on the GUI thread in updatePolish() at the item's device
 * size, three times over-sampled and reduced, and handed to the scene graph as a
 * grid of tiles: only the tiles a change touched get a new texture. Only the ring
 * and the inner disk are painted, whatever the colours: the corners, a gauge's
 * outside and a transparent inner disk show what lies below the item, and the
 * smoothed edges blend with it (premultiplied coverage), as Qt Quick's Shapes do.
 *
 * The percent text is the floor of the fraction that the numbers give as
 * written: `value: 0.3` of 0..1 shows "30%", 0.299 "29%". A double stores most
 * decimals a little off, so the fraction is rounded to 12 significant digits
 * before the floor; whole numbers within 32 bits give the widget's integer text.
 */
class ProgressWheelItem : public QQuickItem, private wheel::HostGlue::Host {
  Q_OBJECT
  QML_NAMED_ELEMENT(ProgressWheel)
  Q_PROPERTY(qreal from READ from WRITE setFrom NOTIFY fromChanged FINAL)
  Q_PROPERTY(qreal to READ to WRITE setTo NOTIFY toChanged FINAL)
  Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged FINAL)
  Q_PROPERTY(qreal position READ position NOTIFY positionChanged FINAL)
  Q_PROPERTY(qreal visualPosition READ visualPosition NOTIFY visualPositionChanged FINAL)
  Q_PROPERTY(bool indeterminate READ isIndeterminate WRITE setIndeterminate NOTIFY indeterminateChanged FINAL)
  Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle NOTIFY startAngleChanged FINAL)
  Q_PROPERTY(bool invertedAppearance READ invertedAppearance WRITE setInvertedAppearance NOTIFY
                 invertedAppearanceChanged FINAL)
  Q_PROPERTY(int innerSize READ innerSize WRITE setInnerSize NOTIFY innerSizeChanged FINAL)
  Q_PROPERTY(int spanAngle READ spanAngle WRITE setSpanAngle NOTIFY spanAngleChanged FINAL)
  Q_PROPERTY(CapStyle capStyle READ capStyle WRITE setCapStyle NOTIFY capStyleChanged FINAL)
  Q_PROPERTY(int animationDuration READ animationDuration WRITE setAnimationDuration NOTIFY animationDurationChanged FINAL)
  Q_PROPERTY(GradientMode gradientMode READ gradientMode WRITE setGradientMode NOTIFY gradientModeChanged FINAL)
  Q_PROPERTY(QColor doneStartColor READ doneStartColor WRITE setDoneStartColor RESET resetDoneStartColor NOTIFY
                 doneStartColorChanged FINAL)
  Q_PROPERTY(QColor doneEndColor READ doneEndColor WRITE setDoneEndColor RESET resetDoneEndColor NOTIFY
                 doneEndColorChanged FINAL)
  Q_PROPERTY(QColor remainingColor READ remainingColor WRITE setRemainingColor RESET resetRemainingColor NOTIFY
                 remainingColorChanged FINAL)
  Q_PROPERTY(
      QColor innerColor READ innerColor WRITE setInnerColor RESET resetInnerColor NOTIFY innerColorChanged FINAL)
  Q_PROPERTY(bool textVisible READ isTextVisible WRITE setTextVisible NOTIFY textVisibleChanged FINAL)
  Q_PROPERTY(QFont font READ font WRITE setFont RESET resetFont NOTIFY fontChanged FINAL)
  Q_PROPERTY(QString format READ format WRITE setFormat RESET resetFormat NOTIFY formatChanged FINAL)
  Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)

 public:
  /** How the done part of the ring is coloured, as the widget's GradientMode. Its
   * underlying type is fixed so that any number QML writes is a value the setter
   * can clamp, not undefined behaviour. */
  enum GradientMode : int {
    NoGradient,        ///< One colour, doneEndColor.
    PositionGradient,  ///< One colour that moves from doneStartColor to doneEndColor with the position.
    AngleGradient      ///< A gradient along the ring from doneStartColor at the start angle to doneEndColor.
  };
  Q_ENUM(GradientMode)
  /** How the done arc ends: the values of Qt's pen cap styles of the same names, so
   * Qt.RoundCap works as well as ProgressWheel.RoundCap (which QML tools know). */
  enum CapStyle : int {
    FlatCap = Qt::FlatCap,   ///< At the arc's rays (the default).
    RoundCap = Qt::RoundCap  ///< In half disks on the ring's middle line.
  };
  Q_ENUM(CapStyle)

  explicit ProgressWheelItem(QQuickItem* parent = nullptr);
  ~ProgressWheelItem() override;
  ProgressWheelItem(const ProgressWheelItem&) = delete;
  ProgressWheelItem& operator=(const ProgressWheelItem&) = delete;

  /** The start of the range; default 0. A value that is not finite is ignored. */
  qreal from() const;
  void setFrom(qreal from);
  /** The end of the range; default 1. It may lie below `from`, as in ProgressBar. */
  qreal to() const;
  void setTo(qreal to);
  /** The value, clamped to from..to once the item is complete; NaN is ignored. */
  qreal value() const;
  void setValue(qreal value);
  /** (value - from) / (to - from) in 0..1; 0 when from equals to. */
  qreal position() const;
  /** The position in the reading direction, as ProgressBar's: position, or 1 -
   * position while LayoutMirroring is in effect on the item (set on it or
   * inherited), so a binding that places something at the progress follows a
   * right-to-left layout. 0..1; notified when either changes it. */
  qreal visualPosition() const;

  /** Whether the wheel shows activity (a travelling arc, no text) instead of the value. */
  bool isIndeterminate() const;
  void setIndeterminate(bool indeterminate);

  /** Where the ring starts, degrees clockwise from 12 o'clock, clamped to 0..359; default 0. */
  int startAngle() const;
  void setStartAngle(int degrees);
  /** Whether the done part grows counter-clockwise from startAngle; default false.
   * As the widget (and QProgressBar) does in a right-to-left layout, an item whose
   * LayoutMirroring is in effect (set on it or inherited) draws the mirror image
   * of the wheel: its start angle mirrored (360 - startAngle) and its direction
   * too. The gradient of AngleGradient and the busy arc run the same way. */
  bool invertedAppearance() const;
  void setInvertedAppearance(bool inverted);
  /** The inner disk's diameter in percent, clamped to 0..99; default 50. */
  int innerSize() const;
  void setInnerSize(int percent);
  /** The degrees the ring covers from startAngle, clamped to 1..360; default 360.
   * Below 360 the wheel is a gauge: the position fills the span, outside it what
   * lies below the item shows, and the busy arc travels within it. */
  int spanAngle() const;
  void setSpanAngle(int degrees);
  /** FlatCap (the default) or RoundCap: the done arc ends in half disks on the
   * ring's middle line. Any other value is flat. */
  CapStyle capStyle() const;
  void setCapStyle(CapStyle style);
  /** Milliseconds a new value's sweep takes, eased out, a frame at each refresh of
   * the screen; 0 (the default) shows each value at once. value, position and text
   * change at once either way; an item that cannot be seen does not sweep. */
  int animationDuration() const;
  void setAnimationDuration(int milliseconds);
  /** Default NoGradient; a value outside the enum is clamped to it. */
  GradientMode gradientMode() const;
  void setGradientMode(GradientMode mode);

  /** The colours drawn. Unset (or reset, or set invalid) each follows the item's
   * palette, which follows the window's: highlight, highlight, mid and base. The
   * signals fire when the colour drawn changes, palette changes included. */
  QColor doneStartColor() const;
  void setDoneStartColor(const QColor& color);
  void resetDoneStartColor();
  QColor doneEndColor() const;
  void setDoneEndColor(const QColor& color);
  void resetDoneEndColor();
  QColor remainingColor() const;
  void setRemainingColor(const QColor& color);
  void resetRemainingColor();
  QColor innerColor() const;
  void setInnerColor(const QColor& color);
  void resetInnerColor();

  /** Whether text is drawn in the middle; default true. */
  bool isTextVisible() const;
  void setTextVisible(bool visible);
  /** The font of the text in the middle, as Text's `font` (`font.family`,
   * `font.pixelSize`, `font.bold`, ...). Unset (or reset with `undefined`) it is
   * the application's font, QGuiApplication::font(). The text is drawn in it
   * where it fits the inner disk, else in the largest smaller pixel size that
   * fits, down to 6 pixels, else elided, else not at all: it never leaves the
   * inner disk, whatever the font.
   *
   * A font whose size is no positive finite number (neither a pixel size nor a
   * point size above 0, or a NaN or infinite point size) takes the application
   * font's size; a size above 16384 pixels or 12288 points is brought down to it.
   * A family that is not installed is replaced by the closest one the system has,
   * as everywhere in Qt. The property reads back the font as drawn. */
  QFont font() const;
  void setFont(const QFont& font);
  void resetFont();
  /** "%p" the percent, "%v" the value, "%m" to - from. The default, as
   * QProgressBar's, is "%p" and the default locale's percent sign, written again
   * when that locale changes (QEvent::LocaleChange to the application), until a
   * format of another text is set. */
  QString format() const;
  void setFormat(const QString& format);
  void resetFormat();
  /** The format filled in, in the default locale; empty while indeterminate. */
  QString text() const;

  /** Qt Quick's attached Accessible object of the item (its name and description), or null. */
  QObject* Accessible() const { return accessible_; }

 signals:
  void fromChanged();
  void toChanged();
  void valueChanged();
  void positionChanged();
  void visualPositionChanged();
  void indeterminateChanged();
  void startAngleChanged();
  void invertedAppearanceChanged();
  void innerSizeChanged();
  void spanAngleChanged();
  void capStyleChanged();
  void animationDurationChanged();
  void gradientModeChanged();
  void doneStartColorChanged();
  void doneEndColorChanged();
  void remainingColorChanged();
  void innerColorChanged();
  void textVisibleChanged();
  void fontChanged();
  void formatChanged();
  void textChanged();

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& data) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
  void updatePolish() override;
  QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
  void timerEvent(QTimerEvent* event) override;
  void connectNotify(const QMetaMethod& signal) override;

 private:
  // The glue's host.
  bool Seen() const override;
  qreal RefreshRate() const override;
  void FrameDue() override;
  QString Text() const override;
  void TextChanged(const QString& text) override;
  bool TextWatched() const override;
  void ColourChanged(int colour, const QColor& now) override;

  // The glue's range and value from the item's real-valued ones.
  void SyncRange();
  void ReadPalette();
  // Range changes: the signals of what changed, once each.
  void RangeChanged(qreal oldPosition, double shownBefore);
  void NotifyAccessible();
  void SetUpAccessible();
  // After the format changed (set, reset, or the default one in a new locale).
  void FormatChanged();
  void LocaleChanged();
  void ApplicationFontChanged();
  void WatchMirroring();
  // Invoked by the attached LayoutMirroring object's signal, found by name.
  Q_SLOT void UpdateDirection();

  qreal from_ = 0, to_ = 1, value_ = 0;
  bool indeterminate_ = false;
  bool invertedAppearance_ = false;
  bool mirrored_ = false;  // LayoutMirroring in effect: visualPosition is 1 - position
  // The font set, brought to a drawable size; unset, the application's is drawn.
  QFont font_;
  bool fontSet_ = false;
  QPointer<QObject> mirroring_;  // Qt Quick's attached LayoutMirroring object of the item
  // Everything drawn: state (its inverted: invertedAppearance; its mirrored:
  // LayoutMirroring), colours, text, sweep, busy arc, and the frame.
  wheel::HostGlue glue_;
  QMetaObject::Connection windowVisible_, paletteWatch_;
  std::vector<QMetaObject::Connection> shownWatch_;
  QPointer<QObject> accessible_;

  // The frame's sizes for the item as it stands, and for a frame that keeps only
  // a part, the device pixels of it that can be seen (in the window, within every
  // ancestor's clip; empty when none).
  struct Device {
    qreal ratio = 1;
    int width = 0, height = 0, deviceWidth = 0, deviceHeight = 0;
    std::optional<QRect> shown;
  };
  Device DeviceSize() const;
  QRect Shown(const Device& d) const;
  // Looks for another part coming into view while the frame keeps a part alone.
  void WatchShown(bool watch);
  std::optional<QRect> shown_;  // of the last frame composed

  // What the tiles were laid out for: the image holds the frame's pixels from
  // tiledOrigin_ on.
  QPoint tiledOrigin_;
  QSize tiledSize_;
  qreal tiledRatio_ = 0;
  QImage::Format tiledFormat_ = QImage::Format_Invalid;
  // The scene graph shows the glue's image as a grid of tiles, so a change repaints,
  // flushes and uploads only the tiles it touches: each tile its own image node and
  // texture, or under the software scene graph a node that its painter draws from a
  // copy of the frame (no texture to make at each change).
  static constexpr int kMaxTilesPerSide = 7;
  struct Tiles {
    int columns = 0, rows = 0;
    // Device pixel edges: column c spans x[c] .. x[c + 1] - 1, row r y[r] .. y[r + 1] - 1.
    int x[kMaxTilesPerSide + 1] = {}, y[kMaxTilesPerSide + 1] = {};
    bool rebuild = true;          // the nodes do not match this grid: made again, all new
    bool painted = false;         // the nodes are the software scene graph's painted tiles
    std::uint64_t stale = 0;      // bit row * columns + column: the image changed there
  };
  Tiles tiles_;
  // The images handed to a tile's textures, two in turn. One is written again
  // only once no texture shares it (a texture drops its image when it is deleted
  // or, on some backends, once it has uploaded it), and then only where the image
  // changed since (stale, device pixels of the image); while both are shared, the
  // tile gets a new image.
  struct TileCopies {
    QImage image[2];
    QRect stale[2];
    int last = 1;  // the one handed over most recently
  };
  std::vector<TileCopies> copies_;
  void LayOutTiles();
  void MarkStale(const TRect& r);
  QRect TileRect(int index) const;
  QRectF TileTarget(int index) const;  // in the item, logical pixels
  const QImage& TileCopy(int index);
};
