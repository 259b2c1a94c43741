import QtQuick
import QtTest
import ProgressWheel

// Every property: its default, its signal once per real change and never for an
// equal value, and the bounds of the clamped ones.
TestCase {
    id: testCase
    name: "Properties"

    Component {
        id: wheelComponent
        ProgressWheel {}
    }
    SignalSpy { id: spy }

    function test_defaults() {
        const w = createTemporaryObject(wheelComponent, testCase)
        compare(w.from, 0)
        compare(w.to, 1)
        compare(w.value, 0)
        compare(w.position, 0)
        compare(w.indeterminate, false)
        compare(w.startAngle, 0)
        compare(w.invertedAppearance, false)
        compare(w.innerSize, 50)
        compare(w.gradientMode, ProgressWheel.NoGradient)
        compare(w.textVisible, true)
        compare(w.format, "%p%")
        compare(w.text, "0%")
    }

    function test_signal_once_per_change_data() {
        return [
            { tag: "from", property: "from", first: -2, second: -3 },
            { tag: "to", property: "to", first: 5, second: 7 },
            { tag: "value", property: "value", first: 0.25, second: 0.5 },
            { tag: "indeterminate", property: "indeterminate", first: true, second: false },
            { tag: "startAngle", property: "startAngle", first: 90, second: 180 },
            { tag: "invertedAppearance", property: "invertedAppearance", first: true, second: false },
            { tag: "innerSize", property: "innerSize", first: 20, second: 0 },
            { tag: "gradientMode", property: "gradientMode", first: ProgressWheel.AngleGradient,
              second: ProgressWheel.PositionGradient },
            { tag: "doneStartColor", property: "doneStartColor", first: "#102030", second: "#405060" },
            { tag: "doneEndColor", property: "doneEndColor", first: "#102030", second: "#405060" },
            { tag: "remainingColor", property: "remainingColor", first: "#102030", second: "#405060" },
            { tag: "innerColor", property: "innerColor", first: "#102030", second: "#405060" },
            { tag: "textVisible", property: "textVisible", first: false, second: true },
            { tag: "format", property: "format", first: "%v", second: "%m left" },
        ]
    }
    function test_signal_once_per_change(data) {
        const w = createTemporaryObject(wheelComponent, testCase)
        spy.clear()
        spy.target = w
        spy.signalName = data.property + "Changed"
        w[data.property] = data.first
        compare(spy.count, 1)
        w[data.property] = data.first
        compare(spy.count, 1, "an equal value is no change")
        w[data.property] = data.second
        compare(spy.count, 2)
        compare(w[data.property], data.second)
    }

    function test_clamped_data() {
        return [
            { tag: "startAngle below", property: "startAngle", set: -30, expect: 0 },
            { tag: "startAngle above", property: "startAngle", set: 720, expect: 359 },
            { tag: "innerSize below", property: "innerSize", set: -1, expect: 0 },
            { tag: "innerSize above", property: "innerSize", set: 100, expect: 99 },
            { tag: "gradientMode above", property: "gradientMode", set: 9, expect: ProgressWheel.AngleGradient },
            { tag: "gradientMode below", property: "gradientMode", set: -4, expect: ProgressWheel.NoGradient },
        ]
    }
    function test_clamped(data) {
        const w = createTemporaryObject(wheelComponent, testCase)
        w[data.property] = data.set
        compare(w[data.property], data.expect)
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
