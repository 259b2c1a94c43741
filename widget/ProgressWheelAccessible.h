#pragma once
// What assistive technology sees of a ProgressWheel: what it sees of a QProgressBar
// (a progress bar with its value within minimum and maximum, the value as its
// text, a minimum step of 1 % of the range), plus the busy state in busy mode.

#include <QAccessibleWidget>

class ProgressWheel;

class ProgressWheelAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ProgressWheelAccessible(QWidget* widget);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // The value is shown, not edited: setCurrentValue does nothing.
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

  // Makes Qt create this interface for every ProgressWheel; called by the widget.
  static void installFactory();

 private:
  ProgressWheel* wheel() const;
};
