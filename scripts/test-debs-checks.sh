#!/usr/bin/env bash
# Run by scripts/test-debs.sh inside the test chroot, where the packages named
# in PACKAGES are installed: uses each of them the way its users do.
set -euo pipefail
: "${PACKAGES:?names of the installed packages}"
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
cd "$work"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

echo "-- hardening of every installed binary"
# Full RELRO is a GNU_RELRO segment with immediate binding (BIND_NOW, or the
# NOW flag). The library and the program must also call the stack protector's
# check, and the program FORTIFY's checked functions; a binary may have no
# call that FORTIFY can check (the library formats and copies through Qt) and
# a small plugin no function that the stack protector instruments, so the
# rest is only shown.
for p in $PACKAGES; do
  while read -r f; do
    [ -f "$f" ] && [ ! -L "$f" ] && [ "$(head -c 4 "$f" | od -An -c | tr -d ' ')" = '177ELF' ] || continue
    relro=no now=no ssp=no fortify=no
    # Read whole, then searched: grep -q leaving a pipe early would fail the
    # pipeline under pipefail.
    segments=$(readelf -lW "$f") dynamic=$(readelf -dW "$f") symbols=$(readelf --dyn-syms -W "$f")
    grep -q GNU_RELRO <<<"$segments" && relro=yes
    grep -Eq '\(BIND_NOW\)|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" && now=yes
    grep -q '__stack_chk_fail' <<<"$symbols" && ssp=yes
    grep -Eq '__[a-z0-9_]+_chk(@|$| )' <<<"$symbols" && fortify=yes
    line="$f: RELRO $relro, BIND_NOW $now, stack protector $ssp, FORTIFY $fortify"
    if [ $relro = yes ] && [ $now = yes ]; then ok "$line"; else fail "$line"; fi
    case "$f" in
      */libProgressWheel.so.*) [ $ssp = yes ] || fail "$f lacks the stack protector's check" ;;
      /usr/bin/progresswheel) [ $ssp = yes ] && [ $fortify = yes ] || fail "$f lacks the stack protector's or FORTIFY's checks" ;;
    esac
  done < <(dpkg -L "$p")
done

echo "-- the Designer plugin through QUiLoader, the QML module in a QML engine"
cat >ui.ui <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="ProgressWheel" name="wheel">
     <property name="gradientMode"><enum>ProgressWheel::AngleGradient</enum></property>
     <property name="startAngle"><number>90</number></property>
     <property name="maximum"><number>10</number></property>
     <property name="value"><number>4</number></property>
    </widget>
   </item>
  </layout>
 </widget>
</ui>
EOF
cat >use.cpp <<'EOF'
// The plugin must be found by QUiLoader in Qt's own plugin folder and give a
// ProgressWheel with the .ui file's properties; the QML module must be found
// in Qt's own QML folder and give an item with the values set in QML.
#include <QApplication>
#include <QFile>
#include <QPluginLoader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUiLoader>
#include <QWidget>
#include <cstdio>
#include <memory>

static int failures = 0;
static void Check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++failures;
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QUiLoader loader;
  Check(loader.availableWidgets().contains(QStringLiteral("ProgressWheel")), "QUiLoader lists ProgressWheel");
  QFile ui(QStringLiteral("ui.ui"));
  ui.open(QIODevice::ReadOnly);
  std::unique_ptr<QWidget> form(loader.load(&ui));
  Check(form != nullptr, "the .ui file loads");
  QWidget* wheel = form ? form->findChild<QWidget*>(QStringLiteral("wheel")) : nullptr;
  Check(wheel && qstrcmp(wheel->metaObject()->className(), "ProgressWheel") == 0, "the wheel is a ProgressWheel");
  if (wheel) {
    Check(wheel->property("startAngle").toInt() == 90, "startAngle from the .ui file");
    Check(wheel->property("maximum").toInt() == 10 && wheel->property("value").toInt() == 4, "range and value from the .ui file");
    Check(wheel->property("gradientMode").toInt() == 2, "gradientMode from the .ui file");
    Check(wheel->property("text").toString() == QStringLiteral("40%"), "the text of 4 in 0..10");
  }

  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport ProgressWheel\n"
                    "ProgressWheel { width: 64; height: 64; from: 0; to: 10; value: 4; startAngle: 90;"
                    " gradientMode: ProgressWheel.AngleGradient }",
                    QUrl(QStringLiteral("file:///use.qml")));
  if (component.isError()) std::printf("%s\n", qPrintable(component.errorString()));
  std::unique_ptr<QObject> item(component.create());
  Check(item != nullptr, "QML creates a ProgressWheel");
  if (item) {
    Check(item->property("value").toDouble() == 4 && item->property("startAngle").toInt() == 90,
          "value and startAngle from QML");
    Check(item->property("gradientMode").toInt() == 2, "ProgressWheel.AngleGradient from QML");
  }
  return failures == 0 ? 0 : 1;
}
EOF
# shellcheck disable=SC2046 # pkg-config's output is a list of words
g++ -std=c++17 -fPIC -o use use.cpp $(pkg-config --cflags --libs Qt6UiTools Qt6Widgets Qt6Qml) \
  && ./use || fail "QUiLoader or QML engine"

echo "-- qmllint with the installed module's type information"
qmllint=/usr/lib/qt6/bin/qmllint
cat >Good.qml <<'EOF'
import QtQuick
import ProgressWheel

Item {
    ProgressWheel {
        from: 0; to: 10; value: 4
        startAngle: 90; spanAngle: 270
        gradientMode: ProgressWheel.AngleGradient
        capStyle: ProgressWheel.RoundCap
        onValueChanged: console.log(value)
    }
}
EOF
# The same with a property the item does not have: qmllint must know the
# item's properties from the module, not pass whatever it cannot resolve.
sed 's/startAngle: 90/startAngel: 90/' Good.qml >Bad.qml
if "$qmllint" Good.qml; then ok "qmllint passes a file that uses the module"; else fail "qmllint Good.qml"; fi
if "$qmllint" Bad.qml >bad.txt 2>&1; then fail "qmllint passed a misspelt property"; else
  grep -q startAngel bad.txt && ok "qmllint rejects a misspelt property of ProgressWheel" || { cat bad.txt; fail "qmllint's complaint"; }
fi

echo "-- the Python module"
python3 - <<'PY' || fail "Python module"
import progresswheel
from PyQt6.QtWidgets import QApplication
assert progresswheel.__file__ == '/usr/lib/python3/dist-packages/progresswheel.abi3.so', progresswheel.__file__
app = QApplication([])
wheel = progresswheel.ProgressWheel()
seen = []
wheel.valueChanged.connect(seen.append)
wheel.setRange(0, 10)
wheel.setValue(4)
assert seen == [4], seen
assert wheel.text() == '40%', wheel.text()
wheel.setGradientMode(progresswheel.ProgressWheel.GradientMode.AngleGradient)
assert wheel.gradientMode() == progresswheel.ProgressWheel.GradientMode.AngleGradient
print('ok: progresswheel imports from', progresswheel.__file__, 'and its widget works')
PY

echo "-- the program with /ih, offscreen"
# The information box stays until it is closed; SIGINT closes it the normal
# way. The program must still be running after two seconds (the box is up,
# nothing crashed) and exit 0. A background job of a script starts with
# SIGINT ignored, which the program keeps ignoring: it is started with
# SIGINT's default action.
env --default-signal=INT progresswheel /ih >ih.out 2>&1 &
pid=$!
sleep 2
if kill -0 "$pid" 2>/dev/null; then
  kill -INT "$pid"
  # Ten seconds to close the box and tear down, then it has failed.
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; echo "progresswheel /ih did not end on SIGINT"; }
  status=0
  wait "$pid" || status=$?
  if [ "$status" -eq 0 ]; then ok "progresswheel /ih showed its box and exited 0"; else cat ih.out; fail "progresswheel /ih exited $status"; fi
else
  status=0
  wait "$pid" || status=$?
  cat ih.out
  fail "progresswheel /ih ended by itself within two seconds (exit $status)"
fi

cd /
rm -rf "$work"
[ "$failures" -eq 0 ] || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
