import QtQuick
import ProgressWheel

// Ten wheels whose values move at 20 Hz, each at its own phase.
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
        ProgressWheel {
            required property int index
            width: 90
            height: 90
            to: 100
            value: (grid.tick + index * 10) % 101
        }
    }
}
