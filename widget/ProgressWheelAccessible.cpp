#include "ProgressWheelAccessible.h"

#include <QCoreApplication>

#include "ProgressWheel/ProgressWheel.h"

namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  // Qt asks for each class of the object's meta-object chain in turn, so
  // subclasses of the wheel get this interface too.
  if (className == QLatin1String("ProgressWheel") && object != nullptr && object->isWidgetType())
    return new ProgressWheelAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

ProgressWheelAccessible::ProgressWheelAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::ProgressBar) {}

ProgressWheel* ProgressWheelAccessible::wheel() const { return static_cast<ProgressWheel*>(widget()); }

QString ProgressWheelAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? QCoreApplication::translate("ProgressWheel", "Progress") : name;
    }
    case QAccessible::Value:
      // The number, not the text in the middle, as QProgressBar gives it: the
      // format may say anything, and busy mode shows no text at all.
      return QString::number(wheel()->value());
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State ProgressWheelAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  // Shown, not edited, as QProgressBar says of itself.
  s.readOnly = true;
  // QProgressBar leaves its busy mode unsaid, and 0..0 reads as an empty range;
  // the state tells that the wheel shows activity, not progress.
  s.busy = wheel()->isBusy();
  return s;
}

void* ProgressWheelAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QVariant ProgressWheelAccessible::currentValue() const { return wheel()->value(); }
void ProgressWheelAccessible::setCurrentValue(const QVariant&) {}
QVariant ProgressWheelAccessible::maximumValue() const { return wheel()->maximum(); }
QVariant ProgressWheelAccessible::minimumValue() const { return wheel()->minimum(); }
QVariant ProgressWheelAccessible::minimumStepSize() const {
  // 1 % of the range, as QProgressBar's interface gives it (screen readers size the
  // value's digits by it). In double: the range of INT_MIN..INT_MAX does not fit an
  // int, where QProgressBar's subtraction overflows.
  return (static_cast<double>(wheel()->maximum()) - static_cast<double>(wheel()->minimum())) / 100.0;
}

void ProgressWheelAccessible::installFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}
