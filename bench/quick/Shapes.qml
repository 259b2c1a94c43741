import QtQuick
import QtQuick.Shapes

// The same window drawn with Qt Quick Shapes: per item a remaining ring, the done
// arc over it (antialiased PathAngleArc strokes as thick as the wheel's ring), and
// the percent text.
Grid {
    id: grid
    columns: 5
    spacing: 10
    padding: 10
    property int tick: 0
    Timer {
        interval: 50
        running: true
        repeat: true
        onTriggered: ++grid.tick
    }
    Repeater {
        model: 10
        Item {
            id: cell
            required property int index
            readonly property real value: (grid.tick + index * 10) % 101
            width: 90
            height: 90
            Shape {
                anchors.fill: parent
                antialiasing: true
                ShapePath {
                    strokeColor: palette.mid
                    strokeWidth: 22.5
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: 45
                        centerY: 45
                        radiusX: 33.75
                        radiusY: 33.75
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: palette.highlight
                    strokeWidth: 22.5
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: 45
                        centerY: 45
                        radiusX: 33.75
                        radiusY: 33.75
                        startAngle: -90
                        sweepAngle: 3.6 * cell.value
                    }
                }
            }
            Text {
                anchors.centerIn: parent
                text: cell.value + "%"
                color: palette.text
            }
        }
    }
}
