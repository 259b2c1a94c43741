// The peer of the first-frame benchmark (bench/first_frame.sh): a plain Qt window
// of the test window's size that shows the test window's captions as labels, so it
// loads and draws fonts as the program does.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Labels Window");
  window.resize(626, 439);
  window.setFont(QFont("MS Sans Serif", 8));
  const struct {
    const char* text;
    int x, y, w, h;
  } labels[] = {{"0%", 495, 15, 50, 15},           {"Label", 475, 170, 50, 15},         {"Min", 75, 15, 25, 20},
                {"Max", 75, 50, 29, 20},           {"InnerSize", 75, 85, 59, 20},       {"StartAngle", 75, 120, 66, 20},
                {"GradientMode", 115, 190, 90, 20}, {"ColorDoneMin", 115, 230, 90, 20}, {"ColorDoneMax", 115, 265, 94, 20},
                {"ColorRemain", 115, 305, 83, 20}, {"ColorInner", 115, 345, 65, 20},   {"Label", 250, 190, 50, 15}};
  for (const auto& l : labels) (new QLabel(l.text, &window))->setGeometry(l.x, l.y, l.w, l.h);
  window.show();
  return QApplication::exec();
}
