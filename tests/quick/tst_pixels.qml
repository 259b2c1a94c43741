import QtQuick
import QtTest
import ProgressWheel

// What the scene graph shows of a wheel, through Item.grabToImage.
TestCase {
    id: testCase
    name: "Pixels"
    width: 200
    height: 200
    when: windowShown
    // TestCase hides itself; a busy wheel moves only where it can be seen.
    visible: true

    Rectangle {
        anchors.fill: parent
        color: "#00ff00"
    }
    Item {
        id: host
        palette.window: "#ffffff"
        width: 100
        height: 100
        ProgressWheel {
            id: wheel
            anchors.fill: parent
            to: 100
            value: 50
            innerSize: 40
            textVisible: false
            doneEndColor: "#ff0000"
            remainingColor: "#0000ff"
            innerColor: "#ffff00"
        }
    }

    function grab(item) {
        let result = null
        verify(item.grabToImage(function(r) { result = images.keep(r) }))
        tryVerify(function() { return result !== null }, 5000)
        return result
    }

    // Half done from 12 o'clock clockwise: the done colour east, the remaining
    // one west, the inner disk in the middle, the window colour in the corners.
    function test_half_done() {
        const img = grab(wheel)
        compare(img.size(), Qt.size(100, 100))
        compare(img.pixel(85, 50), "#ff0000")
        compare(img.pixel(15, 50), "#0000ff")
        compare(img.pixel(50, 50), "#ffff00")
        compare(img.pixel(2, 2), "#ffffff")
        compare(img.pixel(97, 97), "#ffffff")
    }

    // The outer edge is smoothed: on the way out north-east the done colour fades into
    // the background through colours that are neither.
    function test_smoothed_edge() {
        const img = grab(wheel)
        let blends = 0
        for (let y = 5; y < 20; ++y) {
            for (let x = 51; x < 100; ++x) {
                const c = img.pixel(x, y)
                if (c !== "#ff0000" && c !== "#ffffff") ++blends
            }
        }
        verify(blends >= 10, "no pixel between the done colour and the background")
    }

    // A new value shows in the next frame; the same value gives the same frame.
    function test_value_change_redraws() {
        const before = grab(wheel)
        wheel.value = 50
        verify(before.same(grab(wheel)))
        wheel.value = 100
        const full = grab(wheel)
        compare(full.pixel(15, 50), "#ff0000")
        wheel.value = 0
        const empty = grab(wheel)
        compare(empty.pixel(85, 50), "#0000ff")
        wheel.value = 50
    }

    // The palette's window colour outside the wheel, followed when it changes.
    function test_background_follows_palette() {
        host.palette.window = "#808080"
        const img = grab(wheel)
        compare(img.pixel(2, 2), "#808080")
        host.palette.window = "#ffffff"
    }

    // A busy wheel moves on its own; one deleted while busy stops cleanly.
    Component {
        id: busyComponent
        ProgressWheel {
            width: 60
            height: 60
            indeterminate: true
            remainingColor: "#000000"
            doneEndColor: "#ffffff"
        }
    }
    function test_busy_moves_and_deletes() {
        const w = busyComponent.createObject(testCase)
        const first = grab(w)
        wait(300)
        verify(!first.same(grab(w)), "the busy arc did not move")
        wait(50)
        w.destroy()
        wait(200)
        verify(true)
    }

    // An item hidden while busy and shown again still moves.
    function test_busy_hidden_and_shown() {
        const w = busyComponent.createObject(testCase)
        w.visible = false
        wait(100)
        w.visible = true
        const first = grab(w)
        wait(300)
        verify(!first.same(grab(w)))
        w.destroy()
    }
}
