import QtQuick

// The floor of the window: the same grid of items changing at 20 Hz, each a plain
// rectangle whose colour follows its value, so the scene graph updates, renders and
// flushes one node per item every frame and draws nothing else.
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
        Rectangle {
            required property int index
            readonly property real value: (grid.tick + index * 10) % 101
            width: itemSize
            height: itemSize
            color: Qt.rgba(value / 100, 0.5, 1 - value / 100, 1)
        }
    }
}
