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
    // What lies below the wheel; its palette's window colour is never drawn.
    Rectangle {
        id: host
        palette.window: "#ffffff"
        color: "#00ff00"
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
    // one west, the inner disk in the middle, and in the corners what lies below.
    function test_half_done() {
        const img = grab(host)
        compare(img.size(), Qt.size(100, 100))
        compare(img.pixel(85, 50), "#ff0000")
        compare(img.pixel(15, 50), "#0000ff")
        compare(img.pixel(50, 50), "#ffff00")
        for (const [x, y] of [[0, 0], [2, 2], [99, 0], [0, 99], [97, 97], [99, 99]])
            compare(img.pixel(x, y), "#00ff00", "corner " + x + "," + y)
    }

    // The outer edge is premultiplied coverage over what lies below: over black a
    // pixel is the done colour's share (r, 0, 0), over white that plus the rest of
    // white (255, w, w), and the two shares make the whole, r + w = 255. A wheel
    // that painted a colour of its own round the ring fails this at the corners,
    // one that blended with a fixed colour fails it on the edge.
    Component {
        id: edgeComponent
        Rectangle {
            width: 100
            height: 100
            palette.window: "#808080"
            ProgressWheel {
                anchors.fill: parent
                to: 100
                value: 100
                textVisible: false
                doneEndColor: "#ff0000"
                remainingColor: "#0000ff"
                innerColor: "#ffff00"
            }
        }
    }
    function test_edge_is_coverage_over_what_lies_below() {
        const black = grab(createTemporaryObject(edgeComponent, testCase, { color: "#000000" }))
        const white = grab(createTemporaryObject(edgeComponent, testCase, { color: "#ffffff" }))
        let blends = 0
        for (let y = 0; y < 50; ++y) {
            for (let x = 50; x < 100; ++x) {
                // The ring's outer edge and past it, clear of the inner disk's.
                if (Math.hypot(x + 0.5 - 50, y + 0.5 - 50) < 40)
                    continue
                const b = black.rgb(x, y), w = white.rgb(x, y)
                const where = x + "," + y
                compare(b[1], 0, where)
                compare(b[2], 0, where)
                compare(w[0], 255, where)
                compare(w[1], w[2], where)
                verify(Math.abs(b[0] + w[1] - 255) <= 2, where + ": " + b + " over black, " + w + " over white")
                if (b[0] > 0 && b[0] < 255) ++blends
            }
        }
        compare(black.pixel(99, 0), "#000000", "the corner over black")
        compare(white.pixel(99, 0), "#ffffff", "the corner over white")
        verify(blends >= 10, "no pixel between the done colour and what lies below")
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

    // A quarter done from 12 o'clock: clockwise the done colour lies east, inverted
    // it lies west; LayoutMirroring inverts once more, on the item or inherited from
    // an ancestor, so a mirrored inverted wheel grows clockwise again.
    Rectangle {
        id: mirrorHost
        x: 100
        width: 100
        height: 100
        color: "#00ff00"
        palette.window: "#ffffff"
        LayoutMirroring.childrenInherit: true
    }
    Component {
        id: quarterComponent
        ProgressWheel {
            anchors.fill: parent
            to: 100
            value: 25
            innerSize: 40
            textVisible: false
            doneEndColor: "#ff0000"
            remainingColor: "#0000ff"
            innerColor: "#ffff00"
        }
    }
    // The middle of the ring at 1:30 and 10:30, and its south, which stays remaining.
    function compareSides(item, east, west) {
        const img = grab(item)
        compare(img.pixel(75, 25), east, "north-east")
        compare(img.pixel(25, 25), west, "north-west")
        compare(img.pixel(50, 85), "#0000ff", "south")
    }
    function test_inverted_data() {
        return [
            { tag: "clockwise", inverted: false, mirror: "none", east: "#ff0000", west: "#0000ff" },
            { tag: "inverted", inverted: true, mirror: "none", east: "#0000ff", west: "#ff0000" },
            { tag: "mirrored", inverted: false, mirror: "item", east: "#0000ff", west: "#ff0000" },
            { tag: "mirrored by an ancestor", inverted: false, mirror: "ancestor", east: "#0000ff", west: "#ff0000" },
            { tag: "inverted and mirrored", inverted: true, mirror: "item", east: "#ff0000", west: "#0000ff" },
        ]
    }
    function test_inverted(data) {
        mirrorHost.LayoutMirroring.enabled = data.mirror === "ancestor"
        const w = createTemporaryObject(quarterComponent, mirrorHost, { invertedAppearance: data.inverted })
        if (data.mirror === "item")
            w.LayoutMirroring.enabled = true
        compareSides(w, data.east, data.west)
        mirrorHost.LayoutMirroring.enabled = false
    }

    // A gauge of half a turn from 12 o'clock, full: done east, and west, outside the
    // span, what lies below; with round ends a quarter's end reaches past its
    // ray on the ring's middle line, a flat one does not.
    function test_gauge_and_round_ends() {
        const w = createTemporaryObject(quarterComponent, mirrorHost, { spanAngle: 180, value: 100 })
        compare(w.spanAngle, 180)
        let img = grab(mirrorHost)
        compare(img.pixel(85, 50), "#ff0000", "east, done")
        compare(img.pixel(15, 50), "#00ff00", "west, outside the span")
        w.spanAngle = 1000
        compare(w.spanAngle, 360, "clamped")
        w.spanAngle = 360
        w.value = 25
        img = grab(w)
        compare(img.pixel(83, 60), "#0000ff", "past a flat end")
        w.capStyle = Qt.RoundCap  // Qt's value, the same as ProgressWheel.RoundCap
        compare(w.capStyle, ProgressWheel.RoundCap)
        img = grab(w)
        compare(img.pixel(83, 60), "#ff0000", "within a round end")
        compare(img.pixel(50, 85), "#0000ff", "south, remaining")
        w.capStyle = Qt.SquareCap
        compare(w.capStyle, ProgressWheel.FlatCap, "other styles are flat")
    }

    // A new value sweeps the ring: the value and text at once, the ring on its way
    // (eased out over 5 s, a little past where it was), and at once on the value
    // when the sweep is switched off.
    function test_sweep() {
        const w = createTemporaryObject(quarterComponent, mirrorHost, { value: 10, animationDuration: 5000 })
        compare(w.animationDuration, 5000)
        grab(w)
        w.value = 90
        compare(w.value, 90)
        compare(w.position, 0.9)
        wait(100)
        let img = grab(w)
        compare(img.pixel(60, 17), "#ff0000", "just past the start, done")
        compare(img.pixel(17, 50), "#0000ff", "at 75 %, not yet")
        w.animationDuration = 0
        img = grab(w)
        compare(img.pixel(17, 50), "#ff0000", "on the value")
        w.animationDuration = -3
        compare(w.animationDuration, 0)
    }

    // A transparent inner disk is a hole: the item's parent shows through it.
    Rectangle {
        id: behind
        y: 100
        width: 100
        height: 100
        color: "#00ff00"
    }
    function test_transparent_inner_disk_shows_what_is_behind() {
        const w = createTemporaryObject(quarterComponent, behind, { innerColor: "transparent" })
        const img = grab(behind)
        compare(img.pixel(50, 50), "#00ff00", "the hole")
        compare(img.pixel(75, 25), "#ff0000", "the ring stays opaque")
    }

    // The centre text is drawn in the item's font, inside the inner disk whatever
    // the font: one the text cannot be drawn in as given (no size, a NaN or
    // infinite one, one far past the disk, a family that is not installed) still
    // gives a readable text there, and reads back a size that can be drawn.
    Component {
        id: textComponent
        Rectangle {
            property alias wheel: textWheel
            width: 100
            height: 100
            color: "#00ff00"
            palette.text: "#000000"
            ProgressWheel {
                id: textWheel
                anchors.fill: parent
                to: 100
                value: 40
                innerSize: 60
                doneEndColor: "#ff0000"
                remainingColor: "#0000ff"
                innerColor: "#ffffff"
            }
        }
    }
    // The pixels of the text: where img differs from plain, the same wheel with no
    // text, in all and outside the inner disk (radius 30 round the middle).
    function textPixels(img, plain) {
        let all = 0, outside = 0
        for (let y = 0; y < 100; ++y) {
            for (let x = 0; x < 100; ++x) {
                if (img.pixel(x, y) === plain.pixel(x, y))
                    continue
                ++all
                if (Math.hypot(x + 0.5 - 50, y + 0.5 - 50) > 30)
                    ++outside
            }
        }
        return { all: all, outside: outside }
    }
    function test_font_restyles_the_text() {
        const host = createTemporaryObject(textComponent, testCase)
        host.wheel.textVisible = false
        const plain = grab(host)
        host.wheel.textVisible = true
        const before = grab(host)
        host.wheel.font.pixelSize = 9
        compare(host.wheel.font.pixelSize, 9)
        const small = grab(host)
        verify(!small.same(before), "a new size draws another text")
        host.wheel.font.bold = true
        const bold = grab(host)
        verify(!bold.same(small), "bold draws another text")
        const t = textPixels(bold, plain)
        verify(t.all > 20, "the text is drawn")
        compare(t.outside, 0, "inside the inner disk")
        host.wheel.font = undefined
        verify(grab(host).same(before), "reset: the application's font again")
    }
    function test_bad_font_data() {
        return [
            { tag: "pixel size 0", set: w => w.font.pixelSize = 0 },
            { tag: "negative pixel size", set: w => w.font.pixelSize = -4 },
            { tag: "point size 0", set: w => w.font.pointSize = 0 },
            { tag: "negative point size", set: w => w.font.pointSize = -12 },
            { tag: "NaN point size", set: w => w.font.pointSize = NaN },
            { tag: "infinite point size", set: w => w.font.pointSize = Infinity },
            { tag: "a font of NaN points", set: w => w.font = Qt.font({ family: "DejaVu Sans", pointSize: NaN }) },
            { tag: "huge pixel size", set: w => w.font.pixelSize = 1000000000 },
            { tag: "huge point size", set: w => w.font.pointSize = 1e300 },
            { tag: "family not installed", set: w => w.font.family = "No Such Family Anywhere" },
        ]
    }
    function test_bad_font(data) {
        const host = createTemporaryObject(textComponent, testCase)
        host.wheel.textVisible = false
        const plain = grab(host)
        host.wheel.textVisible = true
        data.set(host.wheel)
        const f = host.wheel.font
        verify((f.pixelSize > 0 && f.pixelSize <= 16384) ||
               (f.pointSize > 0 && f.pointSize <= 12288), "a size drawn: " + f)
        const t = textPixels(grab(host), plain)
        verify(t.all > 20, "a readable text")
        compare(t.outside, 0, "inside the inner disk")
    }

    // LayoutMirroring draws the mirror of the wheel, its start angle mirrored
    // too: a gauge from 3 o'clock with round ends, in each colouring mode, is the
    // unmirrored one reflected, but for the few samples on a ray that the sector
    // rule's tie gives to the ray's clockwise side (widget_mirror_test finds them).
    function test_mirror_data() {
        return [
            { tag: "one colour", mode: ProgressWheel.NoGradient },
            { tag: "position", mode: ProgressWheel.PositionGradient },
            { tag: "angle", mode: ProgressWheel.AngleGradient },
        ]
    }
    function test_mirror(data) {
        mirrorHost.LayoutMirroring.enabled = false
        const w = createTemporaryObject(quarterComponent, mirrorHost,
                                        { startAngle: 90, spanAngle: 270, value: 40, capStyle: ProgressWheel.RoundCap,
                                          gradientMode: data.mode, doneStartColor: "#00ff00" })
        const plain = grab(w)
        w.LayoutMirroring.enabled = true
        const mirrored = grab(w)
        verify(plain.mirrorDifferences(plain) > 2000, "the look is no mirror of itself")
        const ties = mirrored.mirrorDifferences(plain)
        verify(ties >= 0 && ties <= 30, "mirrored but for " + ties + " pixels")
    }

    // A change of direction after the first frame shows in the next one.
    function test_direction_changes_redraw() {
        mirrorHost.LayoutMirroring.enabled = false
        const w = createTemporaryObject(quarterComponent, mirrorHost)
        compareSides(w, "#ff0000", "#0000ff")
        w.invertedAppearance = true
        compareSides(w, "#0000ff", "#ff0000")
        mirrorHost.LayoutMirroring.enabled = true
        compareSides(w, "#ff0000", "#0000ff")
        w.invertedAppearance = false
        compareSides(w, "#0000ff", "#ff0000")
        mirrorHost.LayoutMirroring.enabled = false
        compareSides(w, "#ff0000", "#0000ff")
    }

    // Frame after frame the scene graph gets only what changed: what it shows stays
    // exactly what a new wheel of the same state shows.
    Component {
        id: stepComponent
        ProgressWheel {
            width: 60
            height: 60
            to: 100
            doneEndColor: "#ff0000"
            remainingColor: "#0000ff"
        }
    }
    function test_changed_frames_match_new_ones() {
        const w = createTemporaryObject(stepComponent, testCase)
        for (let v = 3; v <= 100; v += 11) {
            w.value = v
            const shown = grab(w)
            const fresh = createTemporaryObject(stepComponent, testCase, { value: v })
            verify(shown.same(grab(fresh)), "value " + v)
            fresh.destroy()
        }
    }

    // Outside the wheel what lies below shows whatever the colours: a new palette,
    // translucent colours and back to opaque ones, and no inner disk.
    function test_outside_shows_what_lies_below() {
        const corner = function(what) {
            const img = grab(host)
            compare(img.pixel(2, 2), "#00ff00", what)
            compare(img.pixel(97, 97), "#00ff00", what)
        }
        host.palette.window = "#808080"
        corner("a new window colour")
        wheel.remainingColor = "#800000ff"
        corner("a translucent colour")
        wheel.remainingColor = "#0000ff"
        corner("opaque again")
        wheel.innerSize = 0
        corner("no inner disk")
        compare(grab(host).pixel(50, 50), "#ff0000", "the ring fills the middle")
        wheel.innerSize = 40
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
