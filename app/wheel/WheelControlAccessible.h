#pragma once
// What assistive technology sees of a wheel's control on the form: a progress bar,
// read as QProgressBar's interface reads one (its position within Min..Max, the
// position as its text, a minimum step of 1 % of the range, read-only). The name is
// the control's accessible name, which the form gives.

#include <QAccessibleWidget>

class THIProgressWheel;
class TControl;

class WheelControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit WheelControlAccessible(TControl* control);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // Shown, not edited: setCurrentValue does nothing. Without a wheel (the control
  // of a wheel being destroyed) there are no values.
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

  // Makes Qt create this interface for the control of every wheel.
  static void InstallFactory();
  // Tells assistive technology of the wheel's new position, as QProgressBar does.
  static void PositionChanged(QWidget* control, int32_t position);

 private:
  // Looked up at each use: the interface may be made before the wheel has set up
  // its control, and it outlives the wheel by the control's last moments.
  THIProgressWheel* wheel() const;
};
