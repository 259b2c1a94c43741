#pragma once
// Where Qt Quick items hear that the default locale or the application's font
// changed. QApplication hands the application's LocaleChange and
// ApplicationFontChange on to its widgets, which then read the new default; Qt
// Quick hands them to no item. One watcher per application, a child of it, tells
// the items that connect to its signals.

#include <QObject>

class QCoreApplication;

class ApplicationWatch : public QObject {
  Q_OBJECT

 public:
  // The application's watcher, made at the first call; null without an application.
  static ApplicationWatch* Instance();

 signals:
  void localeChanged();
  void fontChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ApplicationWatch(QCoreApplication* app);
};
