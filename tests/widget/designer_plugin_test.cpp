// The Designer plugin as Designer loads it: a custom widget interface that makes a
// ProgressWheel and describes it for the widget box.
#include <gtest/gtest.h>

#include <QPluginLoader>
#include <QWidget>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

#include "ProgressWheel/ProgressWheel.h"

namespace {

TEST(DesignerPlugin, LoadsAndCreatesTheWheel) {
  QPluginLoader loader(QStringLiteral(PW_DESIGNER_PLUGIN_FILE));
  QObject* instance = loader.instance();
  ASSERT_NE(instance, nullptr) << loader.errorString().toStdString();
  auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(instance);
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(plugin->name(), "ProgressWheel");
  EXPECT_EQ(plugin->includeFile(), "ProgressWheel/ProgressWheel.h");
  EXPECT_FALSE(plugin->isContainer());
  EXPECT_TRUE(plugin->domXml().contains("class=\"ProgressWheel\""));
  QWidget parent;
  std::unique_ptr<QWidget> w(plugin->createWidget(&parent));
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->metaObject()->className(), "ProgressWheel");
  EXPECT_TRUE(w->property("value").isValid());
}

}  // namespace
