import QtQuick
import QtTest
import ProgressWheel

// Items far larger than their window show their ring where it is visible, also
// once they have moved another part of it into view; sizes no frame can have
// (infinite, NaN, 1e12, negative) give a bounded or an empty picture.
TestCase {
    id: testCase
    name: "Huge"
    width: 400
    height: 400
    when: windowShown
    visible: true

    Rectangle {
        id: behind
        anchors.fill: parent
        color: "#00ff00"
    }
    Component {
        id: wheelComponent
        ProgressWheel {
            palette.window: "#ffffff"
            to: 100
            value: 25
            textVisible: false
            doneStartColor: "#ff0000"
            doneEndColor: "#ff0000"
            remainingColor: "#0000ff"
            innerColor: "#ffff00"
        }
    }

    function windowPixel(x, y) {
        const r = images.ratio(testCase)
        const grab = images.grabDevice(testCase)
        verify(grab !== null, "no grab")
        compare(grab.size(), Qt.size(Math.ceil(400 * r), Math.ceil(400 * r)))
        return grab.pixel(Math.floor(x * r), Math.floor(y * r))
    }

    function test_ring_where_visible_data() {
        return [{ tag: "12000", side: 12000 }, { tag: "40000", side: 40000 }]
    }
    // The window's middle lies on the ring's 3 o'clock ray, three eighths of the
    // side from the centre, mid-way across the ring: the quarter done above it,
    // the remaining colour below. Moved three quarters of the side to the right,
    // it lies on the 9 o'clock ray, in the remaining part.
    function test_ring_where_visible(data) {
        const s = data.side
        const wheel = createTemporaryObject(wheelComponent, behind,
                                            { width: s, height: s, x: 200 - s / 2 - 0.375 * s, y: 200 - s / 2 })
        waitForRendering(wheel)
        compare(windowPixel(200, 150), "#ff0000", "done above the 3 o'clock ray")
        compare(windowPixel(200, 250), "#0000ff", "remaining below it")
        wheel.x += 0.75 * s
        waitForRendering(wheel)
        compare(windowPixel(200, 150), "#0000ff", "remaining above the 9 o'clock ray")
        compare(windowPixel(200, 250), "#0000ff", "remaining below it")
        wheel.value = 80
        waitForRendering(wheel)
        compare(windowPixel(200, 150), "#ff0000", "done on both sides")
        compare(windowPixel(200, 250), "#ff0000", "done on both sides")
    }

    // A wheel as high as the window: an unbounded width is the largest frame, its
    // square in the middle, far from the window, and no width at all shows
    // nothing; either way the window shows what lies below the item.
    function test_sizes_without_a_frame_data() {
        return [
            { tag: "infinity", width: Infinity, expect: "#00ff00" },
            { tag: "1e12", width: 1e12, expect: "#00ff00" },
            { tag: "NaN", width: NaN, expect: "#00ff00" },
            { tag: "negative", width: -5, expect: "#00ff00" },
        ]
    }
    function test_sizes_without_a_frame(data) {
        const wheel = createTemporaryObject(wheelComponent, behind, { width: data.width, height: 400 })
        waitForRendering(testCase)
        compare(windowPixel(200, 200), data.expect)
        wheel.value = 60
        wheel.height = Infinity
        waitForRendering(testCase)
        compare(windowPixel(200, 200), data.expect)
    }
}
