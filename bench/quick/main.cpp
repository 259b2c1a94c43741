// Shows one benchmark window (a QML file given as the argument) titled after it,
// so bench/quick_bench.sh can find it mapped. The optional SIZE and COUNT reach
// the QML file as itemSize and itemCount (default: ten items of 90 pixels).
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickView>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE.qml [SIZE [COUNT]]\n", argv[0]);
    return 2;
  }
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral(PW_QML_IMPORT_DIR));
  // Bounded so that a typing error gives a window, not one the size of the screen's square.
  const int size = argc > 2 ? std::clamp(std::atoi(argv[2]), 8, 2000) : 90;
  const int count = argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 100) : 10;
  view.rootContext()->setContextProperty(QStringLiteral("itemSize"), size);
  view.rootContext()->setContextProperty(QStringLiteral("itemCount"), count);
  view.setResizeMode(QQuickView::SizeViewToRootObject);
  view.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
  if (view.status() != QQuickView::Ready) return 1;
  view.setTitle(QFileInfo(QString::fromLocal8Bit(argv[1])).baseName());
  view.show();
  return app.exec();
}
