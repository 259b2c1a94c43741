#pragma once
// The item as assistive technology sees it: a progress bar with a value
// interface. Qt Quick's own interface for items gives a progress bar no value, so
// the item brings its own, found through a factory by its class name.

#include <QAccessibleObject>

class ProgressWheelItem;

class WheelAccessible : public QAccessibleObject, public QAccessibleValueInterface {
 public:
  explicit WheelAccessible(ProgressWheelItem* item);
  // Installs the factory once per process.
  static void installFactory();

  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QWindow* window() const override;
  QString text(QAccessible::Text t) const override;
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ProgressBar; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // A progress bar's value is the program's to set, not the user's.
  QVariant currentValue() const override;
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override { return 0; }

 private:
  ProgressWheelItem* item() const;
};
