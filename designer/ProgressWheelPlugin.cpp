/*
 * Describes the ProgressWheel widget to Qt Designer: its place in the widget box, the live
 * instance put on a form and the XML a drop starts from. The only state is the flag that
 * initialize sets and isInitialized reports.
 */
#include "ProgressWheelPlugin.h"

#include <QIcon>

#include "ProgressWheel/ProgressWheel.h"

ProgressWheelPlugin::ProgressWheelPlugin(QObject* parent) : QObject(parent) {}

QString ProgressWheelPlugin::name() const { return QStringLiteral("ProgressWheel"); }
QString ProgressWheelPlugin::group() const { return QStringLiteral("Display Widgets"); }
QString ProgressWheelPlugin::toolTip() const { return QStringLiteral("Circular progress indicator"); }
QString ProgressWheelPlugin::whatsThis() const {
  return QStringLiteral("Shows a value between minimum and maximum as a ring; the range 0..0 shows activity.");
}
// uic writes this path into the generated form code, so it must resolve on the include path of
// projects using the form.
QString ProgressWheelPlugin::includeFile() const { return QStringLiteral("ProgressWheel/ProgressWheel.h"); }
QIcon ProgressWheelPlugin::icon() const {
  QIcon icon;
  icon.addFile(QStringLiteral(":/ProgressWheelDesigner/progresswheel-32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/ProgressWheelDesigner/progresswheel-64.png"), QSize(64, 64));
  return icon;
}
bool ProgressWheelPlugin::isContainer() const { return false; }
QWidget* ProgressWheelPlugin::createWidget(QWidget* parent) {
  auto* w = new ProgressWheel(parent);
  // Same value as in domXml; keep both equal, or a wheel created without that XML starts out
  // different.
  w->setValue(25);
  return w;
}
bool ProgressWheelPlugin::isInitialized() const { return initialized_; }
void ProgressWheelPlugin::initialize(QDesignerFormEditorInterface*) { initialized_ = true; }

// The class attribute must equal name(), by which Designer finds the plugin.
QString ProgressWheelPlugin::domXml() const {
  return QStringLiteral(
      "<ui language=\"c++\">\n"
      " <widget class=\"ProgressWheel\" name=\"progressWheel\">\n"
      "  <property name=\"geometry\"><rect><x>0</x><y>0</y><width>100</width><height>100</height></rect></property>\n"
      "  <property name=\"value\"><number>25</number></property>\n"
      " </widget>\n"
      "</ui>\n");
}
