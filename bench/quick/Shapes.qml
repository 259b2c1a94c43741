import QtQuick
import QtQuick.Shapes

// The same window drawn with Qt Quick Shapes: per item a remaining ring, the done
// arc over it (antialiased PathAngleArc strokes as thick as the wheel's ring), and
// the percent text.
Grid {
    id: grid
    // Five across, fewer where five large ones would not fit on the screen.
    columns: Math.max(1, Math.min(5, Math.floor(1000 / (itemSize + spacing))))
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
        model: itemCount
        Item {
            id: cell
            required property int index
            readonly property real value: (grid.tick + index * 10) % 101
            width: itemSize
            height: itemSize
            Shape {
                anchors.fill: parent
                antialiasing: true
                ShapePath {
                    strokeColor: palette.mid
                    strokeWidth: itemSize / 4
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: itemSize / 2
                        centerY: itemSize / 2
                        radiusX: itemSize * 0.375
                        radiusY: itemSize * 0.375
                        startAngle: 0
                        sweepAngle: 360
                    }
                }
                ShapePath {
                    strokeColor: palette.highlight
                    strokeWidth: itemSize / 4
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: itemSize / 2
                        centerY: itemSize / 2
                        radiusX: itemSize * 0.375
                        radiusY: itemSize * 0.375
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
