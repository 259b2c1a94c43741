#include "ApplicationWatch.h"

#include <QCoreApplication>
#include <QEvent>

ApplicationWatch::ApplicationWatch(QCoreApplication* app) : QObject(app) {
  // A filter of the application object sees the events of every object: it only
  // compares the type of each, and the application's own events are the ones.
  app->installEventFilter(this);
}

ApplicationWatch* ApplicationWatch::Instance() {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return nullptr;
  if (auto* watch = app->findChild<ApplicationWatch*>(QString(), Qt::FindDirectChildrenOnly)) return watch;
  return new ApplicationWatch(app);
}

bool ApplicationWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != QCoreApplication::instance()) return false;
  if (event->type() == QEvent::LocaleChange) emit localeChanged();
  if (event->type() == QEvent::ApplicationFontChange) emit fontChanged();
  return false;
}
