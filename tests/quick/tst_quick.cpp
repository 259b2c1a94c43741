// The Qt Quick Test entry of the QML module's tests. What QML cannot see by itself
// comes from here: the item's interface for assistive technology, as a screen
// reader gets it through QAccessible, and the properties its class declares.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QColor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMetaProperty>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>
#include <QtQuickTest>
#include <cmath>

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
    m[QStringLiteral("valueText")] = iface->text(QAccessible::Value);
    if (QAccessibleValueInterface* v = iface->valueInterface()) {
      m[QStringLiteral("value")] = v->currentValue();
      m[QStringLiteral("minimum")] = v->minimumValue();
      m[QStringLiteral("maximum")] = v->maximumValue();
    }
    return m;
  }
  Q_INVOKABLE int progressBarRole() const { return QAccessible::ProgressBar; }
};

// An image kept from a grab: Qt Quick deletes the ItemGrabResult once its callback
// has returned.
class Grabbed : public QObject {
  Q_OBJECT
 public:
  explicit Grabbed(QImage image) : image_(std::move(image)) {}
  // The colour of device pixel (x, y) as "#rrggbb", empty outside the image.
  Q_INVOKABLE QString pixel(int x, int y) const { return image_.valid(x, y) ? QColor(image_.pixel(x, y)).name() : QString(); }
  // The red, green and blue of device pixel (x, y), 0..255 each; empty outside the image.
  Q_INVOKABLE QVariantList rgb(int x, int y) const {
    if (!image_.valid(x, y)) return {};
    const QColor c(image_.pixel(x, y));
    return {c.red(), c.green(), c.blue()};
  }
  Q_INVOKABLE QSize size() const { return image_.size(); }
  // How many pixels differ from other's reflected left to right; -1 for another size.
  Q_INVOKABLE int mirrorDifferences(Grabbed* other) const {
    if (!other || other->image_.size() != image_.size()) return -1;
    const QImage a = image_.convertToFormat(QImage::Format_RGB32);
    const QImage b = other->image_.convertToFormat(QImage::Format_RGB32).mirrored(true, false);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  // The image drawn over a plain colour, as a window of that colour shows it.
  Q_INVOKABLE Grabbed* over(const QColor& colour) const {
    QImage back(image_.size(), QImage::Format_RGB32);
    back.fill(colour);
    QPainter p(&back);
    p.drawImage(0, 0, image_);
    p.end();
    auto* g = new Grabbed(back);
    QQmlEngine::setObjectOwnership(g, QQmlEngine::JavaScriptOwnership);
    return g;
  }
  Q_INVOKABLE bool same(Grabbed* other) const {
    return other && image_.convertToFormat(QImage::Format_RGB32) == other->image_.convertToFormat(QImage::Format_RGB32);
  }

 private:
  QImage image_;
};

class Images : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // A copy of the image of grab (an ItemGrabResult), owned by the caller's engine.
  Q_INVOKABLE Grabbed* keep(QObject* grab) const {
    auto* g = new Grabbed(grab ? grab->property("image").value<QImage>() : QImage());
    QQmlEngine::setObjectOwnership(g, QQmlEngine::JavaScriptOwnership);
    return g;
  }
  // item grabbed at its device size (its size times its window's ratio, rounded
  // up), null when it cannot be. Qt 6.4 makes an image of the size asked for; later
  // releases read that size in logical pixels and multiply it by the ratio, marking
  // the image with it. Which one this Qt does is read from the first grab's image.
  Q_INVOKABLE Grabbed* grabDevice(QQuickItem* item) {
    const qreal r = ratio(item);
    if (r <= 0) return nullptr;
    const QSize device(int(std::ceil(item->width() * r)), int(std::ceil(item->height() * r)));
    const QSize logical(qRound(device.width() / r), qRound(device.height() / r));
    if (r == 1) return grab(item, device);
    if (targetsAreLogical_ < 0) {
      Grabbed* g = grab(item, device);
      if (!g) return nullptr;
      targetsAreLogical_ = g->size() != device && g->size() == (QSizeF(device) * r).toSize();
      if (!targetsAreLogical_) return g;
      delete g;
    }
    return grab(item, targetsAreLogical_ ? logical : device);
  }
  // What item's window shows of the item, as the window's backing store holds it
  // after the frames drawn so far, each painting only what the renderer took as
  // changed; null where that cannot be read back: only the offscreen platform's
  // screen hands out a window's backing store as it stands, and at a ratio of 1
  // alone at its own size (Qt 6.4 scales it to logical pixels otherwise).
  Q_INVOKABLE Grabbed* grabShown(QQuickItem* item) const {
    QQuickWindow* w = item ? item->window() : nullptr;
    if (!w || !w->screen() || QGuiApplication::platformName() != QLatin1String("offscreen") ||
        w->effectiveDevicePixelRatio() != 1)
      return nullptr;
    const QImage all = w->screen()->grabWindow(w->winId()).toImage();
    if (all.size() != w->size()) return nullptr;
    const QPointF at = item->mapToScene(QPointF(0, 0));
    const QRect device(int(std::floor(at.x())), int(std::floor(at.y())), int(std::ceil(item->width())),
                       int(std::ceil(item->height())));
    auto* g = new Grabbed(all.copy(device));
    QQmlEngine::setObjectOwnership(g, QQmlEngine::JavaScriptOwnership);
    return g;
  }
  // The device pixels per logical pixel of item's window, 0 without one.
  Q_INVOKABLE qreal ratio(QQuickItem* item) const {
    return item && item->window() ? item->window()->effectiveDevicePixelRatio() : 0;
  }
  // The window item is shown in, for a spy on its frames.
  Q_INVOKABLE QObject* windowOf(QQuickItem* item) const { return item ? item->window() : nullptr; }
  // The scale factor the test run asked Qt for (QT_SCALE_FACTOR), 1 when none: a run
  // at another ratio checks that it really drew at it.
  Q_INVOKABLE qreal requestedScale() const {
    bool ok = false;
    const qreal f = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && f > 0 ? f : 1;
  }

 private:
  // item grabbed at size, waiting here until the grab is done (null when it cannot
  // be grabbed or takes over 5 s): a test of many frames waits a frame, not a poll.
  Grabbed* grab(QQuickItem* item, QSize size) const {
    const QSharedPointer<QQuickItemGrabResult> result = item ? item->grabToImage(size) : nullptr;
    if (!result) return nullptr;
    QEventLoop loop;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    if (result->image().isNull()) return nullptr;
    auto* g = new Grabbed(result->image());
    QQmlEngine::setObjectOwnership(g, QQmlEngine::JavaScriptOwnership);
    return g;
  }
  int targetsAreLogical_ = -1;  // unknown until a grab at a ratio other than 1
};

// The properties the item's own class declares (past QQuickItem's), as the
// meta-object lists them: QML sees no class boundary in an object's properties.
class MetaObjects : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  // name, writable, resettable, notify (the signal's name, empty without one) and
  // notifyArguments of each, in declaration order.
  Q_INVOKABLE QVariantList ownProperties(QObject* object) const {
    const QMetaObject* mo = object ? object->metaObject() : nullptr;
    while (mo && mo->superClass() != &QQuickItem::staticMetaObject) mo = mo->superClass();
    QVariantList list;
    if (!mo) return list;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
      const QMetaProperty p = mo->property(i);
      QVariantMap m;
      m[QStringLiteral("name")] = QString::fromLatin1(p.name());
      m[QStringLiteral("writable")] = p.isWritable();
      m[QStringLiteral("resettable")] = p.isResettable();
      m[QStringLiteral("notify")] = p.hasNotifySignal() ? QString::fromLatin1(p.notifySignal().name()) : QString();
      m[QStringLiteral("notifyArguments")] = p.hasNotifySignal() ? p.notifySignal().parameterCount() : -1;
      list.append(m);
    }
    return list;
  }
};

class Setup : public QObject {
  Q_OBJECT
 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    engine->rootContext()->setContextProperty(QStringLiteral("accessibility"), new Accessibility(engine));
    engine->rootContext()->setContextProperty(QStringLiteral("images"), new Images(engine));
    engine->rootContext()->setContextProperty(QStringLiteral("metaObjects"), new MetaObjects(engine));
  }
};

}  // namespace

QUICK_TEST_MAIN_WITH_SETUP(quick, Setup)

#include "tst_quick.moc"
