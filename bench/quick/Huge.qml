import QtQuick
import ProgressWheel

// One wheel far larger than its 400 x 400 window, its side itemSize x 100 pixels
// (120: 12000 px, 400: 40000 px), placed so that the window shows its ring around
// the 3 o'clock point, its value moving at 20 Hz; with an itemCount of 2 the same
// window has no wheel, the floor of bench/quick_huge.sh's memory.
Rectangle {
    width: 400
    height: 400
    color: "white"
    property int tick: 0
    Timer {
        interval: 50
        running: true
        repeat: true
        onTriggered: ++parent.tick
    }
    Loader {
        active: itemCount === 1
        sourceComponent: ProgressWheel {
            readonly property real side: itemSize * 100
            width: side
            height: side
            x: 200 - side / 2 - 0.375 * side
            y: 200 - side / 2
            to: 100
            value: (tick % 101)
            gradientMode: ProgressWheel.AngleGradient
        }
    }
}
