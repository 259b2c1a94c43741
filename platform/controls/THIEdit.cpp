#include "THIEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <limits>

#include "ToQColor.h"

namespace {

QColor SysQColor(int index) { return ToQColor(0xFF000000u | static_cast<TColor>(index)); }

// Width of the sunken edge on each side.
constexpr int kEdge = 2;

// The sunken 3-D edge of an edit box: an outer pair of lines in the button shadow
// (top, left) and highlight (bottom, right) colours, an inner pair in the dark
// shadow and light colours, so the field looks pressed into its window.
void DrawSunkenEdge(QPainter& p, const QRect& r) {
  if (r.width() < 2 * kEdge || r.height() < 2 * kEdge) return;
  const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
  const int right = l + w - 1, bottom = t + h - 1;
  p.fillRect(QRect(l, t, w - 1, 1), SysQColor(COLOR_BTNSHADOW));
  p.fillRect(QRect(l, t, 1, h - 1), SysQColor(COLOR_BTNSHADOW));
  p.fillRect(QRect(l, bottom, w, 1), SysQColor(COLOR_BTNHIGHLIGHT));
  p.fillRect(QRect(right, t, 1, h), SysQColor(COLOR_BTNHIGHLIGHT));
  p.fillRect(QRect(l + 1, t + 1, w - 3, 1), SysQColor(COLOR_3DDKSHADOW));
  p.fillRect(QRect(l + 1, t + 1, 1, h - 3), SysQColor(COLOR_3DDKSHADOW));
  p.fillRect(QRect(l + 1, bottom - 1, w - 2, 1), SysQColor(COLOR_3DLIGHT));
  p.fillRect(QRect(right - 1, t + 1, 1, h - 2), SysQColor(COLOR_3DLIGHT));
}

}  // namespace

// The line edit reports every change the user makes (keys, paste, cut, undo and
// redo, drops, context menu actions) as textEdited while it is still inside the
// change. The rule is applied once the event that caused the change has been
// handled, so the edit never has its text replaced under its own feet; a change
// made outside of any event (a direct undo() call) is checked at once.
class THIEdit::Widget final : public QLineEdit {
 public:
  Widget(THIEdit* owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {
    connect(this, &QLineEdit::textEdited, this, [this] {
      if (depth_ > 0) {
        changePending_ = true;
      } else if (owner_ != nullptr) {
        owner_->UserChangedText();
      }
    });
  }

  void Detach() { owner_ = nullptr; }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ShortcutOverride && IsEnterKey(static_cast<QKeyEvent*>(e))) {
      // Enter belongs to the edit: no shortcut of the window may take it.
      e->accept();
      return true;
    }
    ++depth_;
    const bool handled = QLineEdit::event(e);
    --depth_;
    if (depth_ == 0 && changePending_) {
      changePending_ = false;
      if (owner_ != nullptr) owner_->UserChangedText();
    }
    return handled;
  }

  void paintEvent(QPaintEvent* e) override {
    QLineEdit::paintEvent(e);
    QPainter p(this);
    DrawSunkenEdge(p, rect());
  }

  void keyPressEvent(QKeyEvent* e) override {
    if (IsEnterKey(e)) {
      // Consumed whether or not anything is sent, so the window never sees it.
      e->accept();
      if (owner_ != nullptr) owner_->EnterPressed();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }

 private:
  static bool IsEnterKey(const QKeyEvent* e) {
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  }

  THIEdit* owner_;
  int depth_ = 0;
  bool changePending_ = false;
};

THIEdit::THIEdit(QWidget* parent) : THIWin(parent) {}

THIEdit::~THIEdit() {
  if (auto* w = static_cast<Widget*>(Edit())) w->Detach();
}

QLineEdit* THIEdit::Edit() const { return static_cast<QLineEdit*>(Control()); }

void THIEdit::CreateControlWindow() {
  auto* edit = new Widget(this, ParentControl());
  SetControl(edit);
  Init();
  // The style's frame gives way to the sunken edge the box draws itself; the text
  // keeps clear of it.
  edit->setFrame(false);
  edit->setTextMargins(kEdge, kEdge, kEdge, kEdge);
  edit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  edit->setReadOnly(false);
  edit->setEchoMode(QLineEdit::Normal);
  // No length limit: the largest the line edit supports.
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->setText(QString::fromStdString(Text));
  edit->setCursorPosition(0);
  lastValidText_ = Text;
  lastValidCaret_ = 0;
  FinishCreate();
}

bool THIEdit::CheckAndRepair() {
  QLineEdit* edit = Edit();
  const std::string text = edit->text().toStdString();
  if (CheckEditText(Input, text).valid) {
    lastValidText_ = text;
    lastValidCaret_ = edit->cursorPosition();
    return true;
  }
  if (IsUnfinishedEditText(Input, text)) {
    // An unfinished entry stands as typed, but an empty numeric box reads "0".
    if (text.empty()) {
      lastValidText_.assign(1, '0');
      edit->setText(QStringLiteral("0"));
    }
    return false;
  }
  // The change had no effect: the last valid state comes back as it was.
  edit->setText(QString::fromStdString(lastValidText_));
  edit->setCursorPosition(lastValidCaret_);
  return false;
}

void THIEdit::UserChangedText() {
  if (Input != TEditInput::FreeText && !CheckAndRepair()) return;
  FireStr(OnChange, Edit()->text().toStdString());
}

void THIEdit::EnterPressed() {
  if (Input != TEditInput::FreeText && !CheckAndRepair()) return;
  const std::string text = Edit()->text().toStdString();
  if (Input == TEditInput::FreeText) {
    FireStr(OnEnter, text);
  } else {
    FireInt(OnEnter, CheckEditText(Input, text).value);
  }
  // Emptying is not a change by the user: the rule does not see it, and the box
  // stays empty until the user types again.
  if (ClearAfterEnter && Edit() != nullptr) Edit()->setText(QString());
}
