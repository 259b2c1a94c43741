#include "THIMainForm.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "Application.h"

class THIMainForm::FormWindow : public QWidget {
 public:
  explicit FormWindow(THIMainForm* form) : QWidget(nullptr, Qt::Window), form_(form) {}
  void Detach() { form_ = nullptr; }

  // A plain top-level QWidget reads as a filler to assistive technology; a form is
  // an application's window, a frame.
  static QAccessibleInterface* Accessible(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget")) return nullptr;
    auto* window = dynamic_cast<FormWindow*>(object);
    return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (form_ != nullptr && !form_->QueryClose()) {
      event->ignore();
      return;
    }
    event->accept();
    if (form_ != nullptr) form_->Closed();
  }

  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    if (form_ != nullptr) form_->FitOuterSize();
  }

  void moveEvent(QMoveEvent* event) override {
    QWidget::moveEvent(event);
    // The window manager's frame is known only once the window is mapped.
    if (form_ != nullptr) form_->FitOuterSize();
  }

 private:
  THIMainForm* form_;
};

// Arrow and Page keys that the focused control leaves unused move the focus.
class THIMainForm::NavigationFilter : public QObject {
 public:
  explicit NavigationFilter(THIMainForm* form) : form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    int step = 0;
    switch (key->key()) {
      case Qt::Key_Right: case Qt::Key_Down: case Qt::Key_PageDown: step = 1; break;
      case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_PageUp: step = -1; break;
      default: return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || UsesKey(widget, key->key())) return false;
    return form_->MoveFocus(widget, step);
  }

 private:
  static bool UsesKey(QWidget* w, int key) {
    // A combo box changes its selection with every one of these keys; a line edit
    // moves its caret left and right.
    if (qobject_cast<QComboBox*>(w) != nullptr) return true;
    if (qobject_cast<QLineEdit*>(w) != nullptr) return key == Qt::Key_Left || key == Qt::Key_Right;
    return false;
  }

  THIMainForm* form_;
};

THIMainForm::THIMainForm() : THIWin(nullptr) {
  Color = clBtnFace;
  // The first main form creates the application window and owns the application.
  if (application::Owner() == nullptr) application::SetOwner(this);
  application::RegisterStartup(&THIMainForm::StartupAction, this);
}

THIMainForm::~THIMainForm() {
  if (auto* w = dynamic_cast<FormWindow*>(Control())) w->Detach();
  if (application::Owner() == this) application::SetOwner(nullptr);
  delete navigation_;
}

uint32_t THIMainForm::Style() const {
  if (BorderStyle != 2) return WS_CAPTION | WS_SYSMENU;
  return WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
}

QPoint THIMainForm::CentredTopLeft(const QSize& screen, const QSize& outer) {
  // Integer division truncating toward zero: a screen smaller than the window puts
  // the edge at minus half the shortfall.
  return QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
}

void THIMainForm::CreateControlWindow() {
  // Before the window exists: Qt keeps the first interface it makes for an object.
  static const bool accessible = (QAccessible::installFactory(&FormWindow::Accessible), true);
  (void)accessible;
  auto* window = new FormWindow(this);
  SetControl(window);
  Init();
  // Init placed the client area; the outer size is the setting, so the client area
  // is what the frame leaves of it once the frame is known (FitOuterSize).
  window->setWindowTitle(QString::fromStdString(Caption));
  if (Application() == this) {
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(Caption));
  }
  if (AlphaBlendValue < 255) window->setWindowOpacity(AlphaBlendValue / 255.0);
  Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint;
  if (BorderStyle == 2) flags |= Qt::WindowMinMaxButtonsHint;
  if (ToolWindow) flags |= Qt::Tool;
  window->setWindowFlags(flags);
  if (!Icon.isNull()) {
    window->setWindowIcon(Icon);
    if (Application() == this) QApplication::setWindowIcon(Icon);
  }
  if (WindowState == 1) window->setWindowState(Qt::WindowMinimized);
  if (WindowState == 2) window->setWindowState(Qt::WindowMaximized);
  if (CenterOnScreen) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QPoint at = CentredTopLeft(screen->geometry().size(), QSize(Width, Height));
      Left = at.x();
      Top = at.y();
    }
  }
  // A top-level window's move places its frame, so this is the outer position.
  window->move(Left, Top);
  // The main window stays hidden until the start phase.
}

THIMainForm* THIMainForm::Application() const { return application::Owner(); }

void THIMainForm::FitOuterSize() {
  QWidget* w = Control();
  if (w == nullptr || w->isMaximized() || w->isMinimized() || fitted_) return;
  const QRect frame = w->frameGeometry();
  const QRect client = w->geometry();
  const int dw = frame.width() - client.width();
  const int dh = frame.height() - client.height();
  if (dw == 0 && dh == 0) return;  // no frame (yet): the client area is the window
  fitted_ = true;
  w->resize(std::max(Width - dw, 0), std::max(Height - dh, 0));
}

void THIMainForm::StartupAction(void* obj) {
  auto* self = static_cast<THIMainForm*>(obj);
  FireNull(self->OnCreate);
  if (QWidget* w = self->Control()) w->setVisible(self->Visible);
}

void THIMainForm::Start() {
  // The application window takes the main window's visibility (it carries the
  // taskbar entry, which Qt gives the main window itself here).
  dispatch::SetEventsEnabled(true);
  dispatch::SetDataEnabled(true);
  application::RunStartupList();
}

bool THIMainForm::QueryClose() {
  TData answer = ReadData(CloseQuery);
  return ToBool(answer);
}

void THIMainForm::Closed() {
  if (Application() != this) return;
  FireNull(OnClose);
  // From here on no link carries a signal: ticks still arriving do nothing.
  dispatch::SetEventsEnabled(false);
  dispatch::SetDataEnabled(false);
  application::Terminate();
}

bool THIMainForm::MoveFocus(QWidget* from, int step) {
  const auto it = std::find(navOrder_.begin(), navOrder_.end(), from);
  if (it == navOrder_.end() || navOrder_.empty()) return false;
  const auto n = static_cast<std::ptrdiff_t>(navOrder_.size());
  std::ptrdiff_t i = it - navOrder_.begin();
  for (std::ptrdiff_t tries = 0; tries < n; ++tries) {
    i = ((i + step) % n + n) % n;
    QWidget* next = navOrder_[static_cast<std::size_t>(i)];
    if (next->isVisible() && next->isEnabled() && next->focusPolicy() & Qt::TabFocus) {
      next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return false;
}

void THIMainForm::EnableKeyboardNavigation(const std::vector<QWidget*>& order) {
  navOrder_.clear();
  for (QWidget* w : order) {
    if (w != nullptr && (w->focusPolicy() & Qt::TabFocus)) navOrder_.push_back(w);
  }
  for (std::size_t i = 1; i < navOrder_.size(); ++i) QWidget::setTabOrder(navOrder_[i - 1], navOrder_[i]);
  if (navigation_ == nullptr) navigation_ = new NavigationFilter(this);
  for (QWidget* w : navOrder_) w->installEventFilter(navigation_);
}
