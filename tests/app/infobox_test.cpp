/*
 * Checks the bytes-to-text decoding behind the information box, then the box as it appears on
 * screen. The decoding tests compare single bytes and a short string with the expected UTF-16
 * units. The box test starts its timers before the blocking call, because only they can read and
 * close the box while its modal loop runs. What they read is kept in a local record and checked
 * once the call returns.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <ostream>
#include <string>

#include "CodePage1251.h"
#include "InfoBox.h"

namespace {

TEST(DecodeCp1251, StoredInfoTextReadsAsRussian) {
  EXPECT_EQ(InfoBoxText(), QString::fromUtf8("Сделано в HiAsm."));
  // One byte per character: 7 + 1 + 1 + 1 + 5 + 1 = 16, with no terminator counted.
  EXPECT_EQ(kInfoBoxText1251.size(), 16u);
}

struct ByteCase {
  const char* name;
  unsigned char byte;
  char16_t unicode;
};
void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

class DecodeCp1251Byte : public testing::TestWithParam<ByteCase> {};

TEST_P(DecodeCp1251Byte, Maps) {
  const char b = static_cast<char>(GetParam().byte);
  const QString s = DecodeCp1251(std::string_view(&b, 1));
  // Stops here on a wrong length, since indexing an empty string would be out of range.
  ASSERT_EQ(s.size(), 1);
  EXPECT_EQ(s[0].unicode(), GetParam().unicode);
}

// From 0xC0 up the expected value is 0x0410 plus the offset: 0xFF gives 0x0410 + 0x3F = 0x044F.
// The unassigned 0x98 must give the replacement character.
INSTANTIATE_TEST_SUITE_P(
    Table, DecodeCp1251Byte,
    testing::Values(ByteCase{"nul", 0x00, 0x0000}, ByteCase{"ascii_A", 0x41, 0x0041}, ByteCase{"del", 0x7F, 0x007F},
                    ByteCase{"dje", 0x80, 0x0402}, ByteCase{"euro", 0x88, 0x20AC},
                    ByteCase{"unassigned", 0x98, 0xFFFD}, ByteCase{"nbsp", 0xA0, 0x00A0},
                    ByteCase{"capital_io", 0xA8, 0x0401}, ByteCase{"small_io", 0xB8, 0x0451},
                    ByteCase{"numero", 0xB9, 0x2116}, ByteCase{"yi", 0xBF, 0x0457},
                    ByteCase{"capital_a", 0xC0, 0x0410}, ByteCase{"capital_ya", 0xDF, 0x042F},
                    ByteCase{"small_a", 0xE0, 0x0430}, ByteCase{"small_ya", 0xFF, 0x044F}),
    [](const testing::TestParamInfo<ByteCase>& info) { return std::string(info.param.name); });

TEST(DecodeCp1251, KeepsEmbeddedNulAndLength) {
  // The explicit length matters: taken as a C string, the view would end after the 'a'.
  const QString s = DecodeCp1251(std::string_view("a\0\xC0", 3));
  ASSERT_EQ(s.size(), 3);
  EXPECT_EQ(s[0].unicode(), u'a');
  EXPECT_EQ(s[1].unicode(), 0);
  EXPECT_EQ(s[2].unicode(), 0x0410);
}

// What the box looks like while it is up, read from inside its own modal loop.
struct SeenBox {
  // The defaults differ from what the test expects, so a value that was never read cannot pass.
  bool found = false;
  bool visible = false;
  bool hasParent = true;
  QString caption, text;
  QMessageBox::Icon icon = QMessageBox::Warning;
  Qt::WindowModality modality = Qt::NonModal;
  QList<QAbstractButton*>::size_type buttons = 0;
  QMessageBox::StandardButtons standard;
};

TEST(ShowInfoBox, ShowsCaptionTextOneOkButtonNoIconAndReturnsWhenClosed) {
  SeenBox seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen.found = true;
    seen.visible = box->isVisible();
    seen.hasParent = box->parentWidget() != nullptr;
    seen.caption = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    seen.modality = box->windowModality();
    seen.buttons = box->buttons().size();
    seen.standard = box->standardButtons();
    poll.stop();
    // Without an OK button the box is still dismissed, so the test fails on its checks instead of
    // hanging.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      box->reject();
    }
  });
  poll.start();
  // Covers a modal widget that is not a QMessageBox, which the poll skips on every tick.
  QTimer failsafe;
  failsafe.setSingleShot(true);
  QObject::connect(&failsafe, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  failsafe.start(5000);

  ShowInfoBox();

  ASSERT_TRUE(seen.found) << "no modal box was shown";
  EXPECT_TRUE(seen.visible);
  EXPECT_FALSE(seen.hasParent);
  EXPECT_EQ(seen.caption, "HiAsm Info");
  EXPECT_EQ(seen.text, QString::fromUtf8("Сделано в HiAsm."));
  EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
  EXPECT_EQ(seen.modality, Qt::ApplicationModal);
  EXPECT_EQ(seen.buttons, 1);
  EXPECT_EQ(seen.standard, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace
