import QtQuick
import QtTest
import ProgressWheel

// The wheel at the window's device pixel ratio: its frame has a texel for each
// device pixel, so nothing is scaled up or blurred. The normal runs check ratio 1;
// ctest runs this file again at QT_SCALE_FACTOR 2 and 1.5.
TestCase {
    id: testCase
    name: "Ratio"
    width: 200
    height: 200
    when: windowShown
    visible: true

    Item {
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

    // The item grabbed at its device size, as the window shows it.
    function grabDevice(item, r) {
        const size = Qt.size(Math.ceil(item.width * r), Math.ceil(item.height * r))
        const result = images.grabDevice(item)
        verify(result !== null, "no grab")
        compare(result.size(), size)
        return result
    }

    function test_device_pixels() {
        const r = images.ratio(wheel)
        compare(r, images.requestedScale(), "the window runs at the ratio asked for")
        const img = grabDevice(wheel, r)
        // The ring's middle (radius 35 of 50) east and west, and the inner disk:
        // exact colours at the device pixels of those points.
        const at = function(x, y) { return img.pixel(Math.floor(x * r), Math.floor(y * r)) }
        compare(at(85, 50), "#ff0000")
        compare(at(15, 50), "#0000ff")
        compare(at(50, 50), "#ffff00")
        // Exact all along the ring's middle up to 5 degrees from the done part's
        // ends at 12 and 6 o'clock: a scaled-up or filtered frame mixes colours there.
        for (let a = 5; a < 175; a += 5) {
            const t = a * Math.PI / 180
            compare(at(50 + 35 * Math.sin(t), 50 - 35 * Math.cos(t)), "#ff0000", "done at " + a + " degrees")
            compare(at(50 - 35 * Math.sin(t), 50 - 35 * Math.cos(t)), "#0000ff", "remaining at -" + a + " degrees")
        }
    }

    // At a whole ratio of 2 or more the smoothed edges have detail finer than a
    // logical pixel: a frame composed at the logical size and scaled up would show
    // every logical pixel as a block of one colour.
    function test_detail_finer_than_a_logical_pixel() {
        const r = images.ratio(wheel)
        if (r < 2 || r !== Math.floor(r))
            skip("needs a whole ratio of 2 or more")
        const img = grabDevice(wheel, r)
        let split = 0
        for (let y = 0; y < 30 * r; ++y) {
            for (let x = 50 * r; x + 1 < 100 * r; x += r) {
                if (img.pixel(x, y) !== img.pixel(x + 1, y))
                    ++split
            }
        }
        verify(split >= 10, "the edge is made of whole logical pixels (" + split + " split)")
    }
}
