import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import ProgressWheel

// A determinate wheel that follows a slider, a gauge with round ends that follows
// it too, and a busy wheel that can be paused.
ApplicationWindow {
    id: window
    width: 560
    height: 300
    visible: true
    title: qsTr("ProgressWheel in QML")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        RowLayout {
            spacing: 24
            Layout.fillWidth: true
            Layout.fillHeight: true

            ProgressWheel {
                id: determinate
                objectName: "determinate"
                Layout.fillWidth: true
                Layout.fillHeight: true
                to: slider.to
                value: slider.value
                gradientMode: ProgressWheel.AngleGradient
                doneStartColor: "#2e7d32"
                doneEndColor: "#c0ca33"
                format: "%v of %m"
                Accessible.name: qsTr("Copied")
            }

            ProgressWheel {
                id: gauge
                objectName: "gauge"
                Layout.fillWidth: true
                Layout.fillHeight: true
                to: slider.to
                value: slider.value
                startAngle: 225
                spanAngle: 270
                capStyle: ProgressWheel.RoundCap
                innerSize: 74
                doneEndColor: "#1565c0"
                Accessible.name: qsTr("Gauge")
            }

            ProgressWheel {
                id: busy
                objectName: "busy"
                Layout.fillWidth: true
                Layout.fillHeight: true
                indeterminate: running.checked
                innerSize: 70
                Accessible.name: qsTr("Working")
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Slider {
                id: slider
                objectName: "slider"
                Layout.fillWidth: true
                from: 0
                to: 250
                stepSize: 1
                value: 100
            }
            CheckBox {
                id: running
                text: qsTr("Busy")
                checked: true
            }
        }
    }
}
