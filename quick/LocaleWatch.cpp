#include "LocaleWatch.h"

#include <QCoreApplication>
#include <QEvent>

LocaleWatch::LocaleWatch(QCoreApplication* app) : QObject(app) {
  // A filter of the application object sees the events of every object: it only
  // compares the type of each, and the application's own LocaleChange is the one.
  app->installEventFilter(this);
}

LocaleWatch* LocaleWatch::Instance() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return nullptr;
  if (auto* watch = app->findChild<LocaleWatch*>(QString(), Qt::FindDirectChildrenOnly)) return watch;
  return new LocaleWatch(app);
}

bool LocaleWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) emit changed();
  return false;
}
