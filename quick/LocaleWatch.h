#pragma once
// Where Qt Quick items hear that the default locale changed. QApplication hands
// the application's LocaleChange on to its widgets, which then read the new
// default; Qt Quick hands it to no item. One watcher per application, a child of
// it, tells the items that connect to changed().

#include <QObject>

class QCoreApplication;

class LocaleWatch : public QObject {
  Q_OBJECT

 public:
  // The application's watcher, made at the first call; null without an application.
  static LocaleWatch* Instance();

 signals:
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit LocaleWatch(QCoreApplication* app);
};
