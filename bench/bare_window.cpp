// The peer of the start-up benchmark: the least a Qt Widgets program does to show
// a top-level window of the test window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Window");
  window.resize(626, 439);
  window.show();
  return QApplication::exec();
}
