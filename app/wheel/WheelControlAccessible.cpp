/*
 * Presents a wheel's control to assistive technology. Once InstallFactory has run, Qt calls
 * Factory for an interface, which looks the wheel up and reads its model at each query, so no
 * value is kept here. PositionChanged works the other way and announces a move.
 */
#include "WheelControlAccessible.h"

#include <QAccessible>

#include "Control.h"
#include "hiProgressWheel.h"

namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // Qt asks with each class name of the object's chain, the most derived first.
  if (className != QLatin1String("TControl")) return nullptr;
  auto* control = qobject_cast<TControl*>(object);
  // Tested by class name, not through FromControl, which finds no wheel until the control has its
  // paint handler.
  if (control == nullptr || control->ClassName() != THIProgressWheel::kControlClassName) return nullptr;
  return new WheelControlAccessible(control);
}

}  // namespace

WheelControlAccessible::WheelControlAccessible(TControl* control)
    : QAccessibleWidget(control, QAccessible::ProgressBar) {}

THIProgressWheel* WheelControlAccessible::wheel() const {
  // The cast holds because the constructor takes only a TControl. FromControl gives null once the
  // wheel's destructor has cleared the paint handler.
  return THIProgressWheel::FromControl(static_cast<TControl*>(widget()));
}

QString WheelControlAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) {
    const THIProgressWheel* w = wheel();
    return w != nullptr ? QString::number(w->Position()) : QString();
  }
  return QAccessibleWidget::text(t);
}

QAccessible::State WheelControlAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.readOnly = true;
  return s;
}

void* WheelControlAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The cast picks the second base class, whose address differs from the object's own; a void
  // pointer could not be adjusted afterwards.
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QVariant WheelControlAccessible::currentValue() const {
  const THIProgressWheel* w = wheel();
  return w != nullptr ? QVariant(w->Position()) : QVariant();
}

void WheelControlAccessible::setCurrentValue(const QVariant&) {}

QVariant WheelControlAccessible::maximumValue() const {
  const THIProgressWheel* w = wheel();
  return w != nullptr ? QVariant(w->Max()) : QVariant();
}

QVariant WheelControlAccessible::minimumValue() const {
  const THIProgressWheel* w = wheel();
  return w != nullptr ? QVariant(w->Min()) : QVariant();
}

// A hundredth of the range, fractions kept: Min 0 and Max 250 give 2.5.
QVariant WheelControlAccessible::minimumStepSize() const {
  const THIProgressWheel* w = wheel();
  if (w == nullptr) return QVariant();
  // In double: Min..Max can span more than an int holds.
  return (static_cast<double>(w->Max()) - static_cast<double>(w->Min())) / 100.0;
}

void WheelControlAccessible::InstallFactory() {
  // Each wheel calls this when it creates its control; the static's initializer registers the
  // factory on the first call alone.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}

void WheelControlAccessible::PositionChanged(QWidget* control, int32_t position) {
  // The timer moves the demo wheel 20 times a second: no event is made while no
  // assistive technology listens.
  if (control == nullptr || !QAccessible::isActive()) return;
  QAccessibleValueChangeEvent event(control, position);
  QAccessible::updateAccessibility(&event);
}
