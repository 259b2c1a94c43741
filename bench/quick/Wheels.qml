import QtQuick
import ProgressWheel

// Wheels whose values move at 20 Hz, each at its own phase: itemCount of them,
// itemSize pixels square (bench/quick/main.cpp).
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
        ProgressWheel {
            required property int index
            width: itemSize
            height: itemSize
            to: 100
            value: (grid.tick + index * 10) % 101
        }
    }
}
