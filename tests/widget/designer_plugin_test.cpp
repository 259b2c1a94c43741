// The Designer plugin as Designer loads it: a custom widget interface that makes a
// ProgressWheel and describes it for the widget box.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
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
  // The widget box shows the icon the build drew, carried in the plugin.
  const QIcon icon = plugin->icon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));
  const QImage small = icon.pixmap(QSize(32, 32)).toImage();
  EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0) << "the corner outside the ring is transparent";
  EXPECT_EQ(qAlpha(small.pixel(28, 16)), 255) << "the ring is opaque";
  QWidget parent;
  std::unique_ptr<QWidget> w(plugin->createWidget(&parent));
  ASSERT_NE(w, nullptr);
  EXPECT_STREQ(w->metaObject()->className(), "ProgressWheel");
  EXPECT_TRUE(w->property("value").isValid());
}

}  // namespace
