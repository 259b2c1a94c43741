// The Qt Quick Test entry of the QML module's tests. What QML cannot see by itself
// comes from here: the item's interface for assistive technology, as a screen
// reader gets it through QAccessible.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QColor>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQuickTest>

namespace {

class Accessibility : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // role, value, minimum, maximum and name of item's interface; empty without one.
  Q_INVOKABLE QVariantMap describe(QObject* item) const {
    QAccessibleInterface* iface = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    if (!iface) return {};
    QVariantMap m;
    m[QStringLiteral("role")] = static_cast<int>(iface->role());
    m[QStringLiteral("name")] = iface->text(QAccessible::Name);
    if (QAccessibleValueInterface* v = iface->valueInterface()) {
      m[QStringLiteral("value")] = v->currentValue();
      m[QStringLiteral("minimum")] = v->minimumValue();
      m[QStringLiteral("maximum")] = v->maximumValue();
    }
    return m;
  }
  Q_INVOKABLE int progressBarRole() const { return QAccessible::ProgressBar; }
};

// Pixels of the images that Item.grabToImage gives (ItemGrabResult.image).
class Images : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // The colour of device pixel (x, y) as "#rrggbb", empty outside the image.
  Q_INVOKABLE QString pixel(const QVariant& image, int x, int y) const {
    const QImage img = image.value<QImage>();
    if (!img.valid(x, y)) return {};
    return QColor(img.pixel(x, y)).name();
  }
  Q_INVOKABLE QSize size(const QVariant& image) const { return image.value<QImage>().size(); }
  Q_INVOKABLE bool same(const QVariant& a, const QVariant& b) const {
    return a.value<QImage>().convertToFormat(QImage::Format_RGB32) ==
           b.value<QImage>().convertToFormat(QImage::Format_RGB32);
  }
};

class Setup : public QObject {
  Q_OBJECT
 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("accessibility"), new Accessibility(engine));
    engine->rootContext()->setContextProperty(QStringLiteral("images"), new Images(engine));
  }
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(quick, Setup)

#include "tst_quick.moc"
