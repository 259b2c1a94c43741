import QtQuick
import QtTest
import ProgressWheel

// Every property from one table checked against the item's meta-object: its
// default, its signal once per real change and never for an equal value, the
// values brought into range, RESET, and the read-only ones notified when what
// they follow changes. Then the text and the colours in detail.
TestCase {
    id: testCase
    name: "Properties"

    Component {
        id: wheelComponent
        ProgressWheel {}
    }
    SignalSpy { id: spy }

    // The wheels of the table get their unset colours from here.
    Item {
        id: table
        palette.highlight: "#112233"
        palette.mid: "#445566"
        palette.base: "#778899"
    }

    // Every writable property: its value on a fresh wheel, a valid change, and what
    // the setter makes of each clamped value written after the change.
    readonly property var writable: [
        { name: "from", initial: 0, changed: -2, resets: false,
          clamps: [["NaN ignored", NaN, -2], ["infinity ignored", Infinity, -2],
                   ["minus infinity ignored", -Infinity, -2], ["above to", 5, 5]] },
        { name: "to", initial: 1, changed: 5, resets: false,
          clamps: [["NaN ignored", NaN, 5], ["infinity ignored", Infinity, 5], ["below from", -3, -3]] },
        { name: "value", initial: 0, changed: 0.25, resets: false,
          clamps: [["above", 2, 1], ["below", -1, 0], ["NaN ignored", NaN, 0.25], ["infinity", Infinity, 1],
                   ["minus infinity", -Infinity, 0]] },
        { name: "indeterminate", initial: false, changed: true, resets: false, clamps: [] },
        { name: "startAngle", initial: 0, changed: 90, resets: false,
          clamps: [["below", -30, 0], ["above", 720, 359], ["highest", 359, 359]] },
        { name: "invertedAppearance", initial: false, changed: true, resets: false, clamps: [] },
        { name: "innerSize", initial: 50, changed: 20, resets: false,
          clamps: [["below", -1, 0], ["whole", 100, 99], ["highest", 99, 99]] },
        { name: "spanAngle", initial: 360, changed: 250, resets: false,
          clamps: [["zero", 0, 1], ["below", -5, 1], ["above", 361, 360]] },
        { name: "capStyle", initial: ProgressWheel.FlatCap, changed: ProgressWheel.RoundCap, resets: false,
          clamps: [["Qt's round cap", Qt.RoundCap, ProgressWheel.RoundCap],
                   ["square is flat", Qt.SquareCap, ProgressWheel.FlatCap], ["no style is flat", 0x77, ProgressWheel.FlatCap]] },
        { name: "animationDuration", initial: 0, changed: 250, resets: false,
          clamps: [["below", -5, 0]] },
        { name: "gradientMode", initial: ProgressWheel.NoGradient, changed: ProgressWheel.AngleGradient, resets: false,
          clamps: [["above", 9, ProgressWheel.AngleGradient], ["below", -4, ProgressWheel.NoGradient]] },
        { name: "doneStartColor", initial: "#112233", changed: "#102030", resets: true,
          clamps: [["alpha kept", "#40102030", "#40102030"]] },
        { name: "doneEndColor", initial: "#112233", changed: "#102030", resets: true,
          clamps: [["alpha kept", "#40102030", "#40102030"]] },
        { name: "remainingColor", initial: "#445566", changed: "#102030", resets: true,
          clamps: [["alpha kept", "#40102030", "#40102030"]] },
        { name: "innerColor", initial: "#778899", changed: "#102030", resets: true,
          clamps: [["alpha kept", "#40102030", "#40102030"]] },
        { name: "textVisible", initial: true, changed: false, resets: false, clamps: [] },
        { name: "format", initial: "%p%", changed: "%v of %m", resets: true, clamps: [] },
        { name: "font", initial: Qt.application.font, changed: Qt.font({ family: "DejaVu Serif", pixelSize: 23 }),
          resets: true, clamps: [] },
    ]

    // Every read-only property: the steps in turn on one wheel, each a change of what
    // it follows; a step that leaves it as it was is notified never.
    readonly property var derived: [
        { name: "position", initial: 0, steps: [
            ["value", w => w.value = 0.25, 0.25],
            ["to", w => w.to = 0.5, 0.5],
            ["empty range", w => w.from = 0.5, 0],
            ["reversed range", w => w.from = 1, 1],
            ["indeterminate", w => w.indeterminate = true, 1]] },
        { name: "text", initial: "0%", steps: [
            ["value", w => w.value = 0.5, "50%"],
            ["format", w => w.format = "%p", "50"],
            ["to", w => w.to = 2, "25"],
            ["indeterminate", w => w.indeterminate = true, ""],
            ["value while indeterminate", w => w.value = 1, ""],
            ["determinate", w => w.indeterminate = false, "50"],
            ["text hidden", w => w.textVisible = false, "50"]] },
        { name: "visualPosition", initial: 0, steps: [
            ["value", w => w.value = 0.25, 0.25],
            ["mirrored", w => w.LayoutMirroring.enabled = true, 0.75],
            ["value while mirrored", w => w.value = 0.5, 0.5],
            ["mirroring off at the middle", w => w.LayoutMirroring.enabled = false, 0.5],
            ["to", w => w.to = 2, 0.25],
            ["mirrored again", w => w.LayoutMirroring.enabled = true, 0.75],
            ["reversed range", w => w.from = 4, 0]] },
    ]

    function row(list, name) {
        for (const r of list) {
            if (r.name === name)
                return r
        }
        return null
    }
    function same(a, b) {
        if (a === b)
            return true
        if (typeof a !== "object" || a === null)
            return false
        // A font and a colour are value types: compared by what they hold.
        return a.family !== undefined ? a.toString() === b.toString() : Qt.colorEqual(a, b)
    }
    function wheel() {
        return createTemporaryObject(wheelComponent, table)
    }
    function watch(w, name) {
        spy.clear()
        spy.target = w
        spy.signalName = name + "Changed"
    }

    function test_every_property_has_a_row() {
        const props = metaObjects.ownProperties(wheel())
        verify(props.length > 0, "the item's own class is found")
        const left = writable.map(r => r.name).concat(derived.map(r => r.name))
        for (const p of props) {
            const i = left.indexOf(p.name)
            verify(i >= 0, p.name + " has no row")
            left.splice(i, 1)
            compare(p.writable, row(writable, p.name) !== null, p.name + " has a row of the other kind")
            compare(p.notify, p.name + "Changed", p.name + " is notified")
            compare(p.notifyArguments, 0, p.name + "'s signal carries nothing")
            if (p.writable)
                compare(p.resettable, row(writable, p.name).resets, p.name + " RESET")
        }
        compare(left, [], "rows for no property")
    }

    function test_writable_data() {
        return writable.map(r => Object.assign({ tag: r.name }, r))
    }
    function test_writable(data) {
        verify(!same(data.initial, data.changed), "the row's change changes nothing")
        let w = wheel()
        compare(w[data.name], data.initial, "default")
        watch(w, data.name)
        w[data.name] = data.changed
        compare(w[data.name], data.changed, "read back")
        compare(spy.count, 1, "notified")
        w[data.name] = data.changed
        compare(spy.count, 1, "an equal value is no change")
        if (data.resets) {
            w[data.name] = undefined
            compare(w[data.name], data.initial, "reset")
            compare(spy.count, 2, "reset notified")
            w[data.name] = undefined
            compare(spy.count, 2, "a second reset is no change")
        }
        for (const [what, written, read] of data.clamps) {
            w = wheel()
            w[data.name] = data.changed
            watch(w, data.name)
            w[data.name] = written
            compare(w[data.name], read, what)
            const expected = same(read, data.changed) ? 0 : 1
            compare(spy.count, expected, what + " notified")
            w[data.name] = written
            compare(spy.count, expected, what + " again")
        }
    }

    function test_read_only_data() {
        return derived.map(r => Object.assign({ tag: r.name }, r))
    }
    function test_read_only(data) {
        const w = wheel()
        compare(w[data.name], data.initial, "default")
        watch(w, data.name)
        for (const [what, act, read] of data.steps) {
            const expected = spy.count + (same(w[data.name], read) ? 0 : 1)
            act(w)
            compare(w[data.name], read, what)
            compare(spy.count, expected, what + " notified")
            act(w)
            compare(spy.count, expected, what + " again")
        }
    }

    // The text follows the value, the range and the format, each change signalled.
    function test_text_data() {
        const dp = Qt.locale().decimalPoint
        return [
            { tag: "percent", from: 0, to: 200, value: 50, format: "%p%", expect: "25%" },
            { tag: "value and steps", from: 10, to: 110, value: 60, format: "%v of %m", expect: "60 of 100" },
            { tag: "real value", from: 0, to: 1, value: 0.25, format: "%v|%p", expect: "0" + dp + "25|25" },
            { tag: "reversed range", from: 100, to: 0, value: 25, format: "%p", expect: "75" },
            { tag: "empty range", from: 3, to: 3, value: 3, format: "%p%", expect: "0%" },
            { tag: "percent sign before a placeholder", from: 0, to: 10, value: 5, format: "%%v", expect: "%5" },
        ]
    }
    function test_text(data) {
        const w = createTemporaryObject(wheelComponent, testCase)
        w.from = data.from
        w.to = data.to
        w.value = data.value
        spy.clear()
        spy.target = w
        spy.signalName = "textChanged"
        const before = w.text
        w.format = data.format
        compare(w.text, data.expect)
        compare(spy.count, w.text === before ? 0 : 1)
    }

    function test_no_text_while_indeterminate() {
        const w = createTemporaryObject(wheelComponent, testCase, { value: 0.5 })
        spy.clear()
        spy.target = w
        spy.signalName = "textChanged"
        w.indeterminate = true
        compare(w.text, "")
        compare(spy.count, 1)
        w.indeterminate = false
        compare(w.text, "50%")
        compare(spy.count, 2)
    }

    Item {
        id: themed
        palette.highlight: "#112233"
        palette.mid: "#445566"
        palette.base: "#778899"
        ProgressWheel { id: themedWheel }
    }

    // Unset colours are the palette's, and follow it; a colour set stays.
    function test_colours_follow_palette() {
        compare(themedWheel.doneStartColor, "#112233")
        compare(themedWheel.doneEndColor, "#112233")
        compare(themedWheel.remainingColor, "#445566")
        compare(themedWheel.innerColor, "#778899")
        spy.clear()
        spy.target = themedWheel
        spy.signalName = "doneEndColorChanged"
        themed.palette.highlight = "#abcdef"
        compare(themedWheel.doneEndColor, "#abcdef")
        compare(spy.count, 1)
        themedWheel.doneEndColor = "#ff0000"
        themed.palette.highlight = "#fedcba"
        compare(themedWheel.doneEndColor, "#ff0000")
        compare(themedWheel.doneStartColor, "#fedcba")
        compare(spy.count, 2)
        themedWheel.doneEndColor = undefined
        compare(themedWheel.doneEndColor, "#fedcba", "reset follows the palette again")
        compare(spy.count, 3)
    }
}
