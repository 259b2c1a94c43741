/*
 * Presents a progress wheel to assistive tools as a progress bar, reading name, text and numbers
 * from the widget at each query, so no state is copied here. After installFactory has run, Qt can
 * obtain the interface through Factory and reach the value methods through interface_cast.
 */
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

// The unchecked cast relies on Factory matching the class name before it builds the interface.
ProgressWheel* ProgressWheelAccessible::wheel() const { return static_cast<ProgressWheel*>(widget()); }

QString ProgressWheelAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      const QString name = widget()->accessibleName();
      return name.isEmpty() ? QCoreApplication::translate("ProgressWheel", "Progress") : name;
    }
    case QAccessible::Value:
      return wheel()->text();
    default:
      return QAccessibleWidget::text(t);
  }
}

void* ProgressWheelAccessible::interface_cast(QAccessible::InterfaceType t) {
  // Cast to the value base before becoming void*, as that base may lie at another address than
  // this.
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QVariant ProgressWheelAccessible::currentValue() const { return wheel()->value(); }
// Ignores the request, so assistive tools can't move the progress.
void ProgressWheelAccessible::setCurrentValue(const QVariant&) {}
QVariant ProgressWheelAccessible::maximumValue() const { return wheel()->maximum(); }
QVariant ProgressWheelAccessible::minimumValue() const { return wheel()->minimum(); }
QVariant ProgressWheelAccessible::minimumStepSize() const { return 0; }

void ProgressWheelAccessible::installFactory() {
  // The static's initialiser runs once, even with concurrent callers, so repeated calls register
  // Factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(&Factory);
    return true;
  }();
  (void)installed;
}
