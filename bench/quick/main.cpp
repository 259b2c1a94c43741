// Shows one benchmark window (a QML file given as the argument) titled after it,
// so bench/quick_bench.sh can find it mapped.
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QUrl>
#include <cstdio>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.qml\n", argv[0]);
    return 2;
  }
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(PW_QML_IMPORT_DIR));
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  if (view.status() != QQuickView::Ready) return 1;
  view.setTitle(QFileInfo(QString::fromLocal8Bit(argv[1])).baseName());
  view.show();
  return app.exec();
}
