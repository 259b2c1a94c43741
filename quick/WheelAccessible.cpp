#include "WheelAccessible.h"

#include <QLocale>
#include <QQuickWindow>
#include <algorithm>

#include "ProgressWheelItem.h"

namespace {

QAccessibleInterface* Factory(const QString& className, QObject* object) {
  if (className == QLatin1String(ProgressWheelItem::staticMetaObject.className()))
    if (auto* item = qobject_cast<ProgressWheelItem*>(object)) return new WheelAccessible(item);
  // Null tells Qt that this factory does not know the class, so that it goes on looking.
  return nullptr;
}

}  // namespace

WheelAccessible::WheelAccessible(ProgressWheelItem* item) : QAccessibleObject(item) {}

void WheelAccessible::installFactory() {
  // The initialiser of a function's static runs once, even with several threads calling, so
  // repeated calls do not register Factory again.
  static const bool installed = [] {
    QAccessible::installFactory(Factory);
    return true;
  }();
  (void)installed;
}

ProgressWheelItem* WheelAccessible::item() const { return static_cast<ProgressWheelItem*>(object()); }

QAccessibleInterface* WheelAccessible::parent() const {
  // The nearest ancestor that assistive technology knows, else the window: items
  // that only lay out others have no interface of their own.
  QQuickWindow* w = item()->window();
  for (QQuickItem* p = item()->parentItem(); p; p = p->parentItem()) {
    // The content item is the root of the window's item tree; stopping there makes the window
    // itself the parent reported.
    if (w && p == w->contentItem()) break;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p)) return iface;
  }
  return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
}

QWindow* WheelAccessible::window() const { return item()->window(); }

QString WheelAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name && t != QAccessible::Value && t != QAccessible::Description) return {};
  // The number, not the text in the middle, as the widget and Qt's own bars give
  // it: the format may say anything, and an indeterminate wheel shows no text.
  if (t == QAccessible::Value) return QString::number(item()->value(), 'g', QLocale::FloatingPointShortest);
  // Accessible.name and Accessible.description of the declaration, when given.
  QObject* attached = item()->Accessible();
  const QString given = attached ? attached->property(t == QAccessible::Name ? "name" : "description").toString()
                                 : QString();
  if (!given.isEmpty() || t == QAccessible::Description) return given;
  return QStringLiteral("Progress");
}

QRect WheelAccessible::rect() const {
  const QQuickItem* i = item();
  if (!i->window()) return {};
  // Mapping the whole rectangle takes in scaling and rotation of the ancestors: the result is the
  // bounding box in the scene.
  const QRectF scene = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
  return QRect(i->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

QAccessible::State WheelAccessible::state() const {
  QAccessible::State s;
  s.invisible = !item()->isVisible();
  s.readOnly = true;
  return s;
}

void* WheelAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleObject::interface_cast(t);
}

QVariant WheelAccessible::currentValue() const { return item()->value(); }
// The range may run backwards: from 10 and to 0 are reported as minimum 0 and maximum 10.
QVariant WheelAccessible::minimumValue() const { return std::min(item()->from(), item()->to()); }
QVariant WheelAccessible::maximumValue() const { return std::max(item()->from(), item()->to()); }
