/*
 * Checks the numeric edit box from the text rule up to the drawn pixels. The first tests call the
 * two rule functions directly, one judging validity and value, the other telling whether an entry
 * may still become valid. The rest build a real box in the shown window, drive it with simulated
 * keys, the clipboard and direct calls, and compare the text, the caret and the remembered last
 * valid state. Two recorders linked to the box's events collect what it sends on Enter and what it
 * reports as changed. Those recorders are shared by all boxes a test makes, so their contents add
 * up until cleared.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <climits>
#include <optional>

#include "EditInput.h"
#include "THIEdit.h"
#include "platform/controls/control_fixture.h"

namespace {

using K = TEditInput;

// Numbers are reduced modulo 2^32 and read as signed, so an entry that is too long stays valid:
// 4294967297 is 2^32 + 1 and gives 1, 4294967295 gives -1, and "$123456789" loses its top digit
// and gives 0x23456789. A sign and a hex prefix exclude each other, and blanks are not trimmed.
// Free text is valid whatever it holds, with the value 0.
TEST(EditInputCheck, ValidTextsAndTheirValues) {
  struct Case {
    const char* name;
    K kind;
    const char* text;
    std::optional<int32_t> value;  // none: not valid
  } cases[] = {
      {"decimal", K::SignedInteger, "150", 150},
      {"leading zeros", K::SignedInteger, "007", 7},
      {"plus", K::SignedInteger, "+5", 5},
      {"minus", K::SignedInteger, "-10", -10},
      {"minus zero", K::SignedInteger, "-0", 0},
      {"dollar hex", K::SignedInteger, "$1f", 31},
      {"dollar hex upper", K::SignedInteger, "$1F", 31},
      {"0x hex", K::SignedInteger, "0x1F", 31},
      {"0X hex", K::SignedInteger, "0X1f", 31},
      {"int max", K::SignedInteger, "2147483647", INT_MAX},
      {"int min", K::SignedInteger, "-2147483648", INT_MIN},
      {"wraps past int max", K::SignedInteger, "2147483648", INT_MIN},
      {"wraps past 32 bits", K::SignedInteger, "4294967297", 1},
      {"negative wraps", K::SignedInteger, "-4294967295", 1},
      {"long decimal keeps low bits", K::SignedInteger, "99999999999999999999", 1661992959},
      {"hex all ones", K::SignedInteger, "0xFFFFFFFF", -1},
      {"hex sign bit", K::SignedInteger, "$80000000", INT_MIN},
      {"hex longer than 32 bits", K::SignedInteger, "$123456789", 0x23456789},
      {"empty", K::SignedInteger, "", std::nullopt},
      {"minus alone", K::SignedInteger, "-", std::nullopt},
      {"plus alone", K::SignedInteger, "+", std::nullopt},
      {"dollar alone", K::SignedInteger, "$", std::nullopt},
      {"0x alone", K::SignedInteger, "0x", std::nullopt},
      {"two signs", K::SignedInteger, "--5", std::nullopt},
      {"sign then hex", K::SignedInteger, "-$5", std::nullopt},
      {"sign then 0x", K::SignedInteger, "+0x5", std::nullopt},
      {"hex digit past f", K::SignedInteger, "$1g", std::nullopt},
      {"hex letters without prefix", K::SignedInteger, "1f", std::nullopt},
      {"leading blank", K::SignedInteger, " 5", std::nullopt},
      {"trailing blank", K::SignedInteger, "5 ", std::nullopt},
      {"trailing letter", K::SignedInteger, "12a", std::nullopt},
      {"x without 0", K::SignedInteger, "x1", std::nullopt},
      {"digits", K::DigitsOnly, "50", 50},
      {"digits wrap", K::DigitsOnly, "4294967295", -1},
      {"digits empty", K::DigitsOnly, "", std::nullopt},
      {"digits sign", K::DigitsOnly, "-5", std::nullopt},
      {"digits plus", K::DigitsOnly, "+5", std::nullopt},
      {"digits hex", K::DigitsOnly, "$1", std::nullopt},
      {"digits 0x", K::DigitsOnly, "0x1", std::nullopt},
      {"free empty", K::FreeText, "", 0},
      {"free anything", K::FreeText, " -x$ ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TEditCheck r = CheckEditText(c.kind, c.text);
    EXPECT_EQ(r.valid, c.value.has_value());
    // For a rejected text only the verdict is compared; its value is left open.
    if (c.value) {
      EXPECT_EQ(r.value, *c.value);
    }
  }
}

// No entry here is both valid and unfinished: "5" is already complete, while "--" is neither and
// can only be put back. Empty text counts as unfinished for both numeric kinds but not for free
// text, where it is valid as it stands.
TEST(EditInputCheck, UnfinishedEntriesAreThoseOneDigitCompletes) {
  struct Case {
    K kind;
    const char* text;
    bool unfinished;
  } cases[] = {
      {K::SignedInteger, "", true},    {K::SignedInteger, "-", true},
      {K::SignedInteger, "+", true},   {K::SignedInteger, "$", true},
      {K::SignedInteger, "0x", true},  {K::SignedInteger, "0X", true},
      {K::SignedInteger, "5", false},  {K::SignedInteger, "a", false},
      {K::SignedInteger, "--", false}, {K::SignedInteger, "-x", false},
      {K::DigitsOnly, "", true},       {K::DigitsOnly, "-", false},
      {K::DigitsOnly, "$", false},     {K::DigitsOnly, "7", false},
      {K::FreeText, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUnfinishedEditText(c.kind, c.text), c.unfinished)
        << "kind " << int(c.kind) << " text '" << c.text << "'";
  }
}

// The base's TearDown destroys the components while the recorders they link to, members of this
// class, still exist.
class EditTest : public ControlTest {
 protected:
  // The settings and event links are given before the control is created, so the box starts out
  // with them. A test may call this repeatedly: earlier boxes stay alive in the fixture until
  // TearDown, and Component() then refers to the newest one.
  QLineEdit* MakeEdit(K kind, const char* text) {
    THIEdit& e = Make<THIEdit>("MinEdit", 15, 15, 50, 20, clWindow);
    e.Text = text;
    e.Input = kind;
    e.ClearAfterEnter = true;
    e.OnEnter = sent.Link();
    e.OnChange = changes.Link();
    e.CreateControlWindow();
    edit_ = &e;
    QLineEdit* w = e.Edit();
    Focus(w);
    return w;
  }
  const THIEdit& Component() const { return *edit_; }

  // Each character is a separate key press, so the rule also sees the texts in between: "0x1F"
  // passes through "0", "0x" and "0x1".
  static void Type(QLineEdit* w, const char* keys) { QTest::keyClicks(w, keys); }
  static void Key(QLineEdit* w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, key, mods);
  }
  static std::string Text(QLineEdit* w) { return w->text().toStdString(); }

  Recorder sent, changes;

 private:
  // Not owned; the base fixture keeps the component alive.
  THIEdit* edit_ = nullptr;
};

// The initial text counts as the last valid one with caret 0, which is what a first rejected key
// falls back to. Creation itself reports no change.
TEST_F(EditTest, CreatedWithItsTextAndTheCaretAtTheStart) {
  QLineEdit* w = MakeEdit(K::SignedInteger, "100");
  EXPECT_EQ(Text(w), "100");
  EXPECT_EQ(w->cursorPosition(), 0);
  EXPECT_EQ(Component().LastValidText(), "100");
  EXPECT_EQ(Component().LastValidCaret(), 0);
  EXPECT_FALSE(w->isReadOnly());
  EXPECT_EQ(w->echoMode(), QLineEdit::Normal);
  EXPECT_TRUE(w->alignment() & Qt::AlignLeft);
  EXPECT_TRUE(sent.values.empty());
  EXPECT_TRUE(changes.values.empty());
}

// The caret that comes back is the one saved with the last accepted change, not the one just
// before the rejected key. Here '5' is accepted at the start and saves caret 1; End moves to 2,
// "50z" is refused, and the caret returns to 1. Neither the refusal nor the restoring shows up as
// a change.
TEST_F(EditTest, LetterInASignedBoxPutsTextAndCaretBack) {
  QLineEdit* w = MakeEdit(K::SignedInteger, "0");
  Type(w, "a");
  EXPECT_EQ(Text(w), "0");
  EXPECT_EQ(w->cursorPosition(), 0) << "no accepted change yet: the caret goes to the start";

  Type(w, "5");  // at the start: "50"
  EXPECT_EQ(Text(w), "50");
  Key(w, Qt::Key_End);  // moving the caret is not a change of the text
  Type(w, "z");
  EXPECT_EQ(Text(w), "50");
  EXPECT_EQ(w->cursorPosition(), 1) << "back where it stood after the accepted '5'";
  EXPECT_EQ(changes.Texts(), (std::vector<std::string>{"50"}));
}

// A rejected key falls back to the last valid text, not to the unfinished entry before it, so "-x"
// gives "100" rather than "-".
TEST_F(EditTest, UnfinishedEntriesStandAsTyped) {
  QLineEdit* w = MakeEdit(K::SignedInteger, "100");
  Key(w, Qt::Key_A, Qt::ControlModifier);
  Type(w, "-");
  EXPECT_EQ(Text(w), "-");
  EXPECT_EQ(Component().LastValidText(), "100") << "an unfinished entry is not valid";
  Type(w, "x");  // "-x" can never become valid
  EXPECT_EQ(Text(w), "100");
  EXPECT_EQ(w->cursorPosition(), 0);

  Key(w, Qt::Key_A, Qt::ControlModifier);
  Type(w, "0x1F");
  EXPECT_EQ(Text(w), "0x1F");
  Key(w, Qt::Key_A, Qt::ControlModifier);
  Type(w, "$1f");
  EXPECT_EQ(Text(w), "$1f");
  EXPECT_EQ(Component().LastValidText(), "$1f");
  EXPECT_EQ(Component().LastValidCaret(), 3);
}

TEST_F(EditTest, DigitsBoxRefusesSignsAndHex) {
  QLineEdit* w = MakeEdit(K::DigitsOnly, "50");
  Key(w, Qt::Key_End);
  // Only the first key is tried at the end: its refusal puts the caret back to 0, so the following
  // ones are typed in front of the "50".
  for (const char* key : {"-", "+", "$", "x", " "}) {
    Type(w, key);
    EXPECT_EQ(Text(w), "50") << key;
  }
  // "-50" would be valid in a signed box, so this refusal comes from the kind of input alone.
  Key(w, Qt::Key_Home);
  Type(w, "-");
  EXPECT_EQ(Text(w), "50");
  EXPECT_EQ(w->cursorPosition(), 0) << "there was no accepted change";
}

// An empty numeric box is unfinished by the rule, yet it does not stand like "-" does: the box
// fills in "0" and remembers it as valid. The three ways of emptying must all end there.
TEST_F(EditTest, EmptiedNumericBoxGetsZero) {
  struct Case {
    const char* name;
    K kind;
    // A plain function pointer takes only lambdas without captures; that works because Key and
    // Text are static.
    void (*empty)(QLineEdit*);
  } cases[] = {
      {"backspace, digits", K::DigitsOnly,
       [](QLineEdit* w) {
         Key(w, Qt::Key_End);
         Key(w, Qt::Key_Backspace);
         EXPECT_EQ(Text(w), "5");
         Key(w, Qt::Key_Backspace);
       }},
      {"select all and delete, signed", K::SignedInteger,
       [](QLineEdit* w) {
         Key(w, Qt::Key_A, Qt::ControlModifier);
         Key(w, Qt::Key_Delete);
       }},
      {"cut, digits", K::DigitsOnly,
       [](QLineEdit* w) {
         Key(w, Qt::Key_A, Qt::ControlModifier);
         Key(w, Qt::Key_X, Qt::ControlModifier);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit* w = MakeEdit(c.kind, "50");
    c.empty(w);
    EXPECT_EQ(Text(w), "0");
    EXPECT_EQ(Component().LastValidText(), "0");
    // "0" is the text a rejected key now puts back.
    Type(w, "q");
    EXPECT_EQ(Text(w), "0");
  }
}

// The whole resulting text is judged, not the pasted piece: "7" with "12ab" behind it becomes
// "712ab" and is refused entirely, with no digits kept. The caret goes to 0 since nothing has been
// accepted yet.
TEST_F(EditTest, PasteGoesThroughTheRule) {
  QClipboard* clip = QGuiApplication::clipboard();
  QLineEdit* w = MakeEdit(K::SignedInteger, "7");
  Key(w, Qt::Key_End);
  clip->setText(QStringLiteral("12ab"));
  Key(w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(w), "7");
  EXPECT_EQ(w->cursorPosition(), 0);

  clip->setText(QStringLiteral("0x1f"));
  Key(w, Qt::Key_A, Qt::ControlModifier);
  Key(w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Text(w), "0x1f");
  EXPECT_EQ(Component().LastValidText(), "0x1f");
  EXPECT_EQ(Component().LastValidCaret(), 4);

  // The context menu pastes outside of any event of the box: checked at once.
  clip->setText(QStringLiteral("zz"));
  w->paste();
  EXPECT_EQ(Text(w), "0x1f");
  EXPECT_EQ(w->cursorPosition(), 4);
}

// Undoing is an accepted change like typing: it updates the remembered text and is reported, hence
// "507" and then "50".
TEST_F(EditTest, UndoGoesThroughTheRule) {
  QLineEdit* w = MakeEdit(K::DigitsOnly, "50");
  Key(w, Qt::Key_End);
  Type(w, "7");
  ASSERT_EQ(Component().LastValidText(), "507");
  Key(w, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Text(w), "50");
  EXPECT_EQ(Component().LastValidText(), "50");
  // Compared with the box's own caret, since the line edit decides where an undo leaves it.
  EXPECT_EQ(Component().LastValidCaret(), w->cursorPosition());
  EXPECT_EQ(changes.Texts(), (std::vector<std::string>{"507", "50"}));
}

TEST_F(EditTest, FreeTextTakesEveryKey) {
  QLineEdit* w = MakeEdit(K::FreeText, "0");
  Key(w, Qt::Key_End);
  Type(w, " -x$%");
  EXPECT_EQ(Text(w), "0 -x$%");
  Key(w, Qt::Key_A, Qt::ControlModifier);
  Key(w, Qt::Key_Delete);
  EXPECT_EQ(Text(w), "") << "free text has no empty-box rule";
}

// A valid entry is sent as an integer and the box is emptied; an unfinished one sends nothing and
// stays, so the user can complete it. The expected integers are the wrapped ones: "2147483648" is
// 2^31 and arrives as INT_MIN.
TEST_F(EditTest, EnterSendsValidValuesAndEmptiesTheBox) {
  struct Case {
    const char* name;
    K kind;
    const char* typed;  // after select-all
    std::optional<int32_t> value;
    const char* after;
  } cases[] = {
      {"0x hex", K::SignedInteger, "0x1F", 31, ""},
      {"dollar hex", K::SignedInteger, "$1f", 31, ""},
      {"negative", K::SignedInteger, "-10", -10, ""},
      {"int min", K::SignedInteger, "-2147483648", INT_MIN, ""},
      {"wraps", K::SignedInteger, "2147483648", INT_MIN, ""},
      {"minus alone", K::SignedInteger, "-", std::nullopt, "-"},
      {"0x alone", K::SignedInteger, "0x", std::nullopt, "0x"},
      {"digits", K::DigitsOnly, "150", 150, ""},
      {"digits wrap", K::DigitsOnly, "4294967295", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The boxes of all rows report to the same recorder, so the previous row's value has to go
    // before the count is checked.
    sent.values.clear();
    QLineEdit* w = MakeEdit(c.kind, "100");
    Key(w, Qt::Key_A, Qt::ControlModifier);
    Type(w, c.typed);
    Key(w, Qt::Key_Return);
    EXPECT_EQ(Text(w), c.after);
    if (c.value) {
      ASSERT_EQ(sent.values.size(), 1u);
      EXPECT_EQ(sent.values[0].data_type, data_int);
      EXPECT_EQ(sent.values[0].idata, *c.value);
    } else {
      EXPECT_TRUE(sent.values.empty());
    }
  }
}

// Three presses alternate between two states: the first sends 0 and leaves the box empty, the
// second only fills in "0", and the third sends that. The keypad's Enter counts the same as
// Return.
TEST_F(EditTest, EnterOnAnEmptiedBoxShowsZeroThenSendsIt) {
  QLineEdit* w = MakeEdit(K::SignedInteger, "0");
  Key(w, Qt::Key_Return);
  EXPECT_EQ(sent.Ints(), (std::vector<int32_t>{0}));
  EXPECT_EQ(Text(w), "") << "emptying after Enter is not checked";

  Key(w, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Text(w), "0");
  EXPECT_EQ(sent.values.size(), 1u) << "the empty box sends nothing";

  Key(w, Qt::Key_Return);
  EXPECT_EQ(sent.Ints(), (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(Text(w), "");
}

// Free text goes out as a string with its leading blank kept. Empty text is valid for this kind,
// so the second Enter sends it instead of filling in "0".
TEST_F(EditTest, FreeTextEnterSendsWhatItHoldsAsText) {
  QLineEdit* w = MakeEdit(K::FreeText, "0");
  Key(w, Qt::Key_A, Qt::ControlModifier);
  Type(w, " 45 Deg");
  Key(w, Qt::Key_Return);
  EXPECT_EQ(Text(w), "");
  Key(w, Qt::Key_Return);  // the empty text goes as well
  ASSERT_EQ(sent.values.size(), 2u);
  EXPECT_EQ(sent.values[0].data_type, data_str);
  EXPECT_EQ(sent.values[0].sdata, " 45 Deg");
  EXPECT_EQ(sent.values[1].data_type, data_str);
  EXPECT_EQ(sent.values[1].sdata, "");
}

// Qt passes a key press that a widget ignores on to its parent, and matches a window shortcut
// before the press is delivered unless the focused widget accepts the shortcut override. The
// filter on the window watches the first way and the action the second, so both counts stay 0 only
// if the box claims Enter in both.
TEST_F(EditTest, EnterNeverReachesTheWindow) {
  int windowKeys = 0, shortcuts = 0;
  struct KeyCounter : QObject {
    int* count;
    explicit KeyCounter(int* c) : count(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::KeyPress) return false;
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) ++*count;
      // Returning false only counts the key and lets it go on as usual.
      return false;
    }
  } counter(&windowKeys);
  Window()->installEventFilter(&counter);
  QAction action(Window());
  action.setShortcut(QKeySequence(Qt::Key_Return));
  action.setShortcutContext(Qt::WindowShortcut);
  Window()->addAction(&action);
  QObject::connect(&action, &QAction::triggered, [&] { ++shortcuts; });

  QLineEdit* w = MakeEdit(K::SignedInteger, "100");
  Key(w, Qt::Key_A, Qt::ControlModifier);
  Type(w, "-");
  Key(w, Qt::Key_Return);  // not valid: nothing sent, still consumed
  Key(w, Qt::Key_A, Qt::ControlModifier);
  Type(w, "5");
  Key(w, Qt::Key_Return);  // valid
  EXPECT_EQ(sent.Ints(), (std::vector<int32_t>{5}));
  EXPECT_EQ(windowKeys, 0);
  EXPECT_EQ(shortcuts, 0);
  Window()->removeEventFilter(&counter);
}

// Dispatch is switched off after the box exists, so only the events fall silent; typing to "51"
// and clearing on Enter go on as before.
TEST_F(EditTest, NothingFiresWhileDispatchIsOff) {
  QLineEdit* w = MakeEdit(K::DigitsOnly, "5");
  dispatch::SetEventsEnabled(false);
  Key(w, Qt::Key_End);
  Type(w, "1");
  Key(w, Qt::Key_Return);
  EXPECT_TRUE(sent.values.empty());
  EXPECT_TRUE(changes.values.empty());
  EXPECT_EQ(Text(w), "") << "the box still clears";
}

// The edge is two rings of one pixel, with the field starting at (2, 2). The top-right and
// bottom-left corners of the outer ring belong to the light bottom and right sides; only the
// top-left one is in shadow.
TEST_F(EditTest, DrawsASunkenEdge) {
  UseDistinctSysColors();
  QLineEdit* w = MakeEdit(K::DigitsOnly, "");
  // With no text and no focus, neither glyphs nor a blinking caret can fall on the field probes.
  w->clearFocus();
  const QImage img = Grab(w);
  ASSERT_EQ(img.size(), QSize(50, 20));
  // Last column and row of the 50 by 20 box.
  const int r = 49, b = 19;
  struct Probe {
    const char* name;
    // The color here is an index into the system colour table, looked up when the pixel is
    // compared.
    int x, y, color;
  } probes[] = {
      {"outer top", 20, 0, COLOR_BTNSHADOW},      {"outer left", 0, 10, COLOR_BTNSHADOW},
      {"outer top-left", 0, 0, COLOR_BTNSHADOW},  {"outer bottom", 20, b, COLOR_BTNHIGHLIGHT},
      {"outer right", r, 10, COLOR_BTNHIGHLIGHT}, {"outer top-right", r, 0, COLOR_BTNHIGHLIGHT},
      {"outer bottom-left", 0, b, COLOR_BTNHIGHLIGHT},
      {"inner top", 20, 1, COLOR_3DDKSHADOW},     {"inner left", 1, 10, COLOR_3DDKSHADOW},
      {"inner bottom", 20, b - 1, COLOR_3DLIGHT}, {"inner right", r - 1, 10, COLOR_3DLIGHT},
      {"field", 2, 2, COLOR_WINDOW},              {"field middle", 25, 10, COLOR_WINDOW},
      {"field corner", r - 2, b - 2, COLOR_WINDOW},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(PixelAt(img, p.x, p.y), GetSysColor(p.color)) << p.name;
  }
}

}  // namespace
