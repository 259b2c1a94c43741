#include "THIEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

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
  edit->setFrame(true);  // the sunken edge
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
