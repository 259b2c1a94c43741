/*
 * Describes one custom widget to Qt Designer, which loads this object through its plugin metadata,
 * reads the getters for the widget box entry and calls createWidget() for instances.
 */
#pragma once
// Puts ProgressWheel into Qt Designer's widget box, under "Display Widgets".

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class ProgressWheelPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit ProgressWheelPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;
  // The widget class named in this XML has to match name().
  QString domXml() const override;

 private:
  // Starts false because Designer constructs the plugin before it calls initialize().
  bool initialized_ = false;
};
