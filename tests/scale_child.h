#pragma once
// Qt reads the scale factor once, when the application starts, so a case that needs
// a device pixel ratio runs in a child process of this same test program started
// with QT_SCALE_FACTOR set; the cases themselves are disabled in a plain run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <string>

namespace scale_child {

// Runs the disabled cases matching filter at the scale factor and expects `passed`
// of them to pass.
inline void ExpectPassAtScale(const char* scale, const char* filter, const char* passed) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + filter});
  ASSERT_TRUE(child.waitForFinished(60000)) << "the run at this scale did not end";
  const QByteArray out = child.readAll();
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QByteArray("[  PASSED  ] ") + passed)) << out.toStdString();
}

// A test name for a scale factor: "x1_5" for "1.5".
inline std::string ScaleName(const char* scale) {
  std::string name = scale;
  for (char& ch : name)
    if (ch == '.') ch = '_';
  return "x" + name;
}

}  // namespace scale_child
