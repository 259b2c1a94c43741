#pragma once
// ProgressWheel: a circular progress indicator for Qt Widgets. A value between
// minimum and maximum is shown as a sector of a ring growing clockwise from a start
// angle, with an inner disk and an optional text in the middle. The range 0..0 makes
// it a busy indicator: an arc that travels round the ring.

#include <QBasicTimer>
#include <QColor>
#include <QString>
#include <QWidget>
#include <memory>

#include <ProgressWheel/progresswheel_export.h>

class PROGRESSWHEEL_EXPORT ProgressWheel : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(int startAngle READ startAngle WRITE setStartAngle)
  Q_PROPERTY(int innerSize READ innerSize WRITE setInnerSize)
  Q_PROPERTY(bool textVisible READ isTextVisible WRITE setTextVisible)
  Q_PROPERTY(GradientMode gradientMode READ gradientMode WRITE setGradientMode)
  Q_PROPERTY(QColor doneStartColor READ doneStartColor WRITE setDoneStartColor RESET unsetDoneStartColor)
  Q_PROPERTY(QColor doneEndColor READ doneEndColor WRITE setDoneEndColor RESET unsetDoneEndColor)
  Q_PROPERTY(QColor remainingColor READ remainingColor WRITE setRemainingColor RESET unsetRemainingColor)
  Q_PROPERTY(QColor innerColor READ innerColor WRITE setInnerColor RESET unsetInnerColor)
  Q_PROPERTY(QString format READ format WRITE setFormat RESET resetFormat)
  Q_PROPERTY(QString text READ text)

 public:
  // How the done sector is coloured: one colour (doneEndColor), one colour moving
  // from doneStartColor to doneEndColor with the value, or a gradient along the ring.
  enum class GradientMode { None, Position, Angle };
  Q_ENUM(GradientMode)

  explicit ProgressWheel(QWidget* parent = nullptr);
  ~ProgressWheel() override;

  int minimum() const { return minimum_; }
  int maximum() const { return maximum_; }
  int value() const { return value_; }
  // Degrees clockwise from 12 o'clock where the ring starts, 0..359.
  int startAngle() const { return startAngle_; }
  void setStartAngle(int degrees);
  // Diameter of the inner disk in percent of the wheel, 0..99.
  int innerSize() const { return innerSize_; }
  void setInnerSize(int percent);
  bool isTextVisible() const { return textVisible_; }
  void setTextVisible(bool visible);
  GradientMode gradientMode() const { return mode_; }
  void setGradientMode(GradientMode mode);

  // A colour that was never set, or was set to an invalid QColor, follows the
  // palette: done colours Highlight, remaining Mid, inner Base. The getters give
  // the colour that is drawn.
  QColor doneStartColor() const;
  void setDoneStartColor(const QColor& color);
  void unsetDoneStartColor() { setDoneStartColor(QColor()); }
  QColor doneEndColor() const;
  void setDoneEndColor(const QColor& color);
  void unsetDoneEndColor() { setDoneEndColor(QColor()); }
  QColor remainingColor() const;
  void setRemainingColor(const QColor& color);
  void unsetRemainingColor() { setRemainingColor(QColor()); }
  QColor innerColor() const;
  void setInnerColor(const QColor& color);
  void unsetInnerColor() { setInnerColor(QColor()); }

  // "%p" percent, "%v" value, "%m" number of steps (maximum - minimum); default "%p%".
  QString format() const { return format_; }
  void setFormat(const QString& format);
  void resetFormat() { setFormat(QStringLiteral("%p%")); }
  // The text shown in the middle; empty while busy.
  QString text() const;

  // True for the range 0..0: the wheel shows activity instead of a value.
  bool isBusy() const { return minimum_ == 0 && maximum_ == 0; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public Q_SLOTS:
  void setValue(int value);
  void setRange(int minimum, int maximum);
  void setMinimum(int minimum);
  void setMaximum(int maximum);
  // Back to the minimum.
  void reset();

 Q_SIGNALS:
  void valueChanged(int value);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  struct Frame;
  // One whole frame at the device resolution, text included.
  void composeFrame();
  void ringChanged();
  void updateAnimation();

  int minimum_ = 0;
  int maximum_ = 100;
  int value_ = 0;
  int startAngle_ = 0;
  int innerSize_ = 50;
  bool textVisible_ = true;
  GradientMode mode_ = GradientMode::None;
  QColor doneStart_, doneEnd_, remaining_, inner_;
  QString format_ = QStringLiteral("%p%");
  int busyPhase_ = 0;
  QBasicTimer busyTimer_;
  bool ringValid_ = false;
  std::unique_ptr<Frame> frame_;
};
