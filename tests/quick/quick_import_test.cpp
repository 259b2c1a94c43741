// A document that imports the module alone, with no `import QtQuick`: its colour
// strings reach the item, as they do where Qt Quick is imported too. Qt 6.4's
// engine converts a string to a colour only once Qt Quick's value types are
// loaded, and otherwise leaves the property as it was, with no error.
#include <gtest/gtest.h>

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <memory>
#include <ostream>

namespace {

struct ColourCase {
  const char* property;
  const char* written;  // as a QML file writes it
  QColor expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.property << ": " << c.written; }

class ModuleAlone : public testing::TestWithParam<ColourCase> {};

TEST_P(ModuleAlone, ColourStringIsApplied) {
  const ColourCase& c = GetParam();
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral(PW_QML_IMPORT_DIR));
  QQmlComponent component(&engine);
  component.setData(QStringLiteral("import ProgressWheel\nProgressWheel { %1: \"%2\" }")
                        .arg(QLatin1String(c.property), QLatin1String(c.written))
                        .toUtf8(),
                    QUrl());
  std::unique_ptr<QObject> item(component.create());
  ASSERT_NE(item, nullptr) << component.errorString().toStdString();
  EXPECT_EQ(item->property(c.property).value<QColor>(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Colours, ModuleAlone,
                         testing::Values(ColourCase{"doneStartColor", "red", QColor(255, 0, 0)},
                                         ColourCase{"doneEndColor", "#0000ff", QColor(0, 0, 255)},
                                         ColourCase{"remainingColor", "#80102030", QColor(0x10, 0x20, 0x30, 0x80)},
                                         ColourCase{"innerColor", "transparent", QColor(0, 0, 0, 0)}),
                         [](const testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.property); });

}  // namespace
