// A window with one ProgressWheel for the AT-SPI check. It takes commands on its
// standard input, one a line ("value N", "range MIN MAX"), applies each to the
// wheel and answers with the wheel's own state, so that the client can compare what
// it reads over the accessibility bus with what the widget holds. The end of the
// input ends the program.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <string>

#include "ProgressWheel/ProgressWheel.h"

namespace {

void PrintState(const ProgressWheel& w) {
  std::printf("state value=%d minimum=%d maximum=%d busy=%d\n", w.value(), w.minimum(), w.maximum(),
              w.isBusy() ? 1 : 0);
  std::fflush(stdout);
}

void Apply(ProgressWheel& w, const std::string& line) {
  int a = 0, b = 0;
  if (std::sscanf(line.c_str(), "range %d %d", &a, &b) == 2) {
    w.setRange(a, b);
  } else if (std::sscanf(line.c_str(), "value %d", &a) == 1) {
    w.setValue(a);
  } else {
    std::printf("error unknown command '%s'\n", line.c_str());
    std::fflush(stdout);
    return;
  }
  PrintState(w);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("ProgressWheel AT-SPI check"));
  auto* layout = new QVBoxLayout(&window);
  auto* wheel = new ProgressWheel(&window);
  wheel->setAccessibleName(QStringLiteral("Download"));
  wheel->setRange(0, 200);
  wheel->setValue(50);
  layout->addWidget(wheel);
  window.resize(200, 200);
  window.show();

  std::string pending;
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) {
      input.setEnabled(false);
      app.quit();
      return;
    }
    pending.append(buffer, static_cast<size_t>(n));
    for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
      const std::string line = pending.substr(0, eol);
      pending.erase(0, eol + 1);
      Apply(*wheel, line);
    }
  });
  PrintState(*wheel);
  return app.exec();
}
