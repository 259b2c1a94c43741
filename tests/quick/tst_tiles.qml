import QtQuick
import QtTest
import ProgressWheel

// The scene graph gets a new texture only for the tiles a change touched: after
// any run of changes, each shown on its own frame, the item shows exactly what a
// new item of the same state shows, at whatever device pixel ratio the run has
// (ctest runs this file again at QT_SCALE_FACTOR 2 and 1.5). The item is large
// enough for a grid of several tiles at each ratio, and its side does not divide
// into tiles of one width at 1 and 2.
TestCase {
    id: testCase
    name: "Tiles"
    width: 900
    height: 450
    when: windowShown
    visible: true

    Rectangle {
        id: behind
        width: 900
        height: 450
        color: "#00ff00"
    }
    Component {
        id: wheelComponent
        ProgressWheel {
            palette.window: "#ffffff"
            width: 196
            height: 196
            to: 100
            innerSize: 60
            doneStartColor: "#00ff00"
            doneEndColor: "#ff0000"
            remainingColor: "#0000ff"
        }
    }
    SignalSpy {
        id: frames
        signalName: "frameSwapped"
    }

    // The item grabbed at its device size, as the window shows it.
    function grabDevice(item) {
        const r = images.ratio(item)
        const size = Qt.size(Math.ceil(item.width * r), Math.ceil(item.height * r))
        const result = images.grabDevice(item)
        verify(result !== null, "no grab")
        compare(result.size(), size)
        return result
    }
    // Sets a value and waits until the window has shown a frame with it, so every
    // step reaches the scene graph on its own instead of only the last one.
    function show(item, value) {
        frames.clear()
        item.value = value
        if (frames.count === 0)
            frames.wait(5000)
        compare(frames.count > 0, true, "a frame for value " + value)
    }
    // The item as it is drawn alone, and as the window shows it after the frames
    // of its steps (each repainting only what the renderer took as changed), both
    // the same as a new item's over the same background.
    function compareFresh(item, properties, what) {
        frames.clear()
        const fresh = createTemporaryObject(wheelComponent, behind, Object.assign({ x: 450 }, properties))
        if (frames.count === 0)
            frames.wait(5000)
        const alone = grabDevice(item)
        verify(alone.same(grabDevice(fresh)), what)
        const shown = images.grabShown(item)
        if (shown !== null) {
            verify(shown.same(images.grabShown(fresh)), what + ", as the window shows it")
            if (item.opacity === 1)
                verify(shown.same(alone.over(behind.color)), what + ", over what lies below")
        }
        fresh.destroy()
    }

    // Up in small steps (a thin wedge at the ring's edge and the text each time),
    // down in larger ones, and the jumps between empty and full.
    readonly property var steps: [1, 8, 15, 22, 29, 36, 43, 50, 57, 64, 71, 78, 85, 92, 99, 100,
                                  87, 74, 61, 48, 35, 22, 9, 0, 100, 0, 33]

    function test_steps_match_a_new_item_data() {
        return [
            { tag: "opaque", properties: {} },
            { tag: "translucent", properties: { remainingColor: "#800000ff" } },
            { tag: "position gradient", properties: { gradientMode: ProgressWheel.PositionGradient } },
            { tag: "angle gradient, round ends", properties: { gradientMode: ProgressWheel.AngleGradient, capStyle: ProgressWheel.RoundCap } },
            { tag: "inverted, from 3 o'clock", properties: { invertedAppearance: true, startAngle: 90 } },
            { tag: "half opacity", properties: { opacity: 0.5 } },
            { tag: "gauge", properties: { spanAngle: 270, startAngle: 225 } },
        ]
    }
    function test_steps_match_a_new_item(data) {
        frames.target = images.windowOf(behind)
        const w = createTemporaryObject(wheelComponent, behind, data.properties)
        show(w, 5)
        for (const v of steps) {
            show(w, v)
            compareFresh(w, Object.assign({ value: v }, data.properties), "value " + v)
        }
    }

    // A colour or the opacity that makes the middle of the frame see-through, and
    // opaque again: the scene below shows there exactly when it should.
    function test_middle_turns_translucent_and_back() {
        frames.target = images.windowOf(behind)
        const w = createTemporaryObject(wheelComponent, behind)
        show(w, 30)
        w.innerColor = "#80ffff00"
        show(w, 31)
        compareFresh(w, { value: 31, innerColor: "#80ffff00" }, "translucent inner disk")
        w.innerColor = "#ffff00"
        show(w, 32)
        compareFresh(w, { value: 32, innerColor: "#ffff00" }, "opaque again")
        w.opacity = 0.5
        show(w, 33)
        compareFresh(w, { value: 33, innerColor: "#ffff00", opacity: 0.5 }, "half opacity")
        w.opacity = 1
        show(w, 34)
        compareFresh(w, { value: 34, innerColor: "#ffff00" }, "opaque item again")
    }

    // Where two tiles meet the frame goes on without a seam: at any ratio each
    // tile's edge lies on a device pixel's, so no background shows between two
    // and no device pixel is drawn from a neighbour's texel. The inner disk and
    // the ring's middle cross every inner edge of the grid and are one colour
    // each, to the device pixel.
    function test_no_seams() {
        const w = createTemporaryObject(wheelComponent, behind, { value: 50, textVisible: false, innerColor: "#ffff00" })
        const r = images.ratio(w)
        const img = grabDevice(w)
        const side = img.size().width
        const middle = Math.floor(side / 2)
        // The inner disk's diameter is 60 % of the side; two device pixels short of its edge.
        const inner = Math.floor(side * 0.3) - 2
        for (let d = -inner; d <= inner; ++d) {
            compare(img.pixel(middle + d, middle), "#ffff00", "inner disk, row, at " + d)
            compare(img.pixel(middle, middle + d), "#ffff00", "inner disk, column, at " + d)
        }
        // The ring's middle at radius 0.4 of the side, right and left of 12 o'clock.
        for (let a = 5; a < 175; a += 2) {
            const t = a * Math.PI / 180
            const x = side * 0.4 * Math.sin(t), y = -side * 0.4 * Math.cos(t)
            compare(img.pixel(Math.floor(middle + x), Math.floor(middle + y)), "#ff0000", "done at " + a)
            compare(img.pixel(Math.floor(middle - x), Math.floor(middle + y)), "#0000ff", "remaining at -" + a)
        }
    }

    // A new size lays the tiles out again: steps after it still match.
    function test_resized_steps_match_a_new_item() {
        frames.target = images.windowOf(behind)
        const w = createTemporaryObject(wheelComponent, behind)
        show(w, 40)
        w.width = 401
        w.height = 401
        show(w, 45)
        show(w, 46)
        compareFresh(w, { value: 46, width: 401, height: 401 }, "grown")
        w.width = 17
        w.height = 17
        show(w, 52)
        compareFresh(w, { value: 52, width: 17, height: 17 }, "smaller than a tile")
        w.width = 0
        show(w, 60)
        w.width = 196
        w.height = 196
        show(w, 67)
        show(w, 68)
        compareFresh(w, { value: 68 }, "after no size at all")
    }
}
