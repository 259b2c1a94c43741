// Shows examples/quick/Main.qml: the module is found in Qt's QML folder once
// installed, or in the build tree this example was built in.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QUrl>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  QQmlApplicationEngine engine;
#ifdef PW_QML_IMPORT_DIR
  engine.addImportPath(QStringLiteral(PW_QML_IMPORT_DIR));
#endif
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
                   Qt::QueuedConnection);
  engine.load(QUrl(QStringLiteral("qrc:/ProgressWheelExample/Main.qml")));
  return app.exec();
}
