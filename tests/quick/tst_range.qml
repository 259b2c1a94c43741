import QtQuick
import QtTest
import ProgressWheel

// ProgressBar's range rules: value clamped to from..to once the item is complete,
// position (value - from) / (to - from), 0 for an empty range.
TestCase {
    id: testCase
    name: "Range"

    Component {
        id: wheelComponent
        ProgressWheel {}
    }
    SignalSpy { id: valueSpy; signalName: "valueChanged" }
    SignalSpy { id: positionSpy; signalName: "positionChanged" }

    function test_value_data() {
        return [
            { tag: "inside", from: 0, to: 100, value: 40, expect: 40, position: 0.4 },
            { tag: "below", from: 0, to: 100, value: -5, expect: 0, position: 0 },
            { tag: "above", from: 0, to: 100, value: 250, expect: 100, position: 1 },
            { tag: "negative range", from: -10, to: -2, value: -4, expect: -4, position: 0.75 },
            { tag: "reversed range", from: 10, to: 0, value: 2.5, expect: 2.5, position: 0.75 },
            { tag: "reversed range above", from: 10, to: 0, value: 11, expect: 10, position: 0 },
            { tag: "empty range", from: 5, to: 5, value: 7, expect: 5, position: 0 },
            { tag: "infinity", from: 0, to: 1, value: Infinity, expect: 1, position: 1 },
            { tag: "minus infinity", from: 0, to: 1, value: -Infinity, expect: 0, position: 0 },
            { tag: "huge range", from: -1e308, to: 1e308, value: 0, expect: 0, position: 0.5 },
        ]
    }
    function test_value(data) {
        const w = createTemporaryObject(wheelComponent, testCase)
        w.from = data.from
        w.to = data.to
        w.value = data.value
        compare(w.value, data.expect)
        fuzzyCompare(w.position, data.position, 1e-12)
    }

    // The percent text is the floor of the fraction the decimal numbers give, not
    // of the doubles that store them a little off: every hundredth and thousandth
    // of 0..1 and every two-hundredth of 0..0.5.
    function test_percent_of_decimals_data() {
        const rows = []
        for (let k = 0; k <= 100; ++k)
            rows.push({ tag: k + "/100", to: 1, value: k / 100, expect: k })
        for (let k = 0; k <= 1000; ++k)
            rows.push({ tag: k + "/1000", to: 1, value: k / 1000, expect: Math.floor(k / 10) })
        for (let k = 0; k <= 100; ++k)
            rows.push({ tag: k + "/200 of 0.5", to: 0.5, value: k / 200, expect: k })
        return rows
    }
    function test_percent_of_decimals(data) {
        const w = createTemporaryObject(wheelComponent, testCase, { to: data.to, value: data.value, format: "%p" })
        compare(w.text, String(data.expect))
    }

    // Whole numbers within 32 bits keep the widget's integer rule, (value - from)
    // * 100 div (to - from), exactly; other real ranges round the fraction to
    // twelve significant digits before the floor.
    function test_percent_data() {
        const whole = function(tag, from, to, value) {
            // Exact: both products are whole numbers below 2^53, and a quotient
            // just below a whole number is farther from it than a double rounds.
            const p = Math.floor((value - from) * 100 / (to - from))
            return { tag: tag, from: from, to: to, value: value, expect: p }
        }
        const max = 2147483647, min = -2147483648
        return [
            whole("a third", 0, 3, 1),
            whole("two thirds", 0, 3, 2),
            whole("sevenths", 0, 7, 6),
            whole("negative range", -700, -300, -333),
            whole("whole int range, one below the top", min, max, max - 1),
            whole("whole int range, one above the bottom", min, max, min + 1),
            whole("whole int range, the middle", min, max, 0),
            whole("99 of a range past the percent", 0, 10001, 9999),
            { tag: "reversed real range", from: 1, to: 0, value: 0.7, expect: 30 },
            { tag: "real range", from: 0.1, to: 0.7, value: 0.4, expect: 50 },
            { tag: "a small range", from: 0, to: 0.3, value: 0.09, expect: 30 },
            { tag: "a huge range", from: -1e308, to: 1e308, value: 0, expect: 50 },
            { tag: "a tenth of a huge range", from: 0, to: 1e308, value: 1e307, expect: 10 },
            { tag: "eleven nines stay below", from: 0, to: 1, value: 0.99999999999, expect: 99 },
            { tag: "thirteen nines round up", from: 0, to: 1, value: 0.9999999999999, expect: 100 },
            { tag: "a tiny fraction", from: 0, to: 1, value: 1e-300, expect: 0 },
        ]
    }
    function test_percent(data) {
        const w = createTemporaryObject(wheelComponent, testCase, { format: "%p" })
        w.from = data.from
        w.to = data.to
        w.value = data.value
        compare(w.text, String(data.expect))
    }

    // The order of a declaration's bindings does not matter: value before to.
    function test_declaration_order() {
        const w = createTemporaryQmlObject("import ProgressWheel; ProgressWheel { value: 50; to: 100 }", testCase)
        compare(w.value, 50)
        compare(w.position, 0.5)
        const clamped = createTemporaryQmlObject("import ProgressWheel; ProgressWheel { value: 500; to: 100 }", testCase)
        compare(clamped.value, 100)
    }

    function test_not_a_number_ignored() {
        const w = createTemporaryObject(wheelComponent, testCase, { to: 10, value: 4 })
        w.value = NaN
        w.from = NaN
        w.to = Infinity
        compare(w.value, 4)
        compare(w.from, 0)
        compare(w.to, 10)
    }

    // A range that no longer holds the value moves it, with both signals once.
    function test_range_change_moves_value() {
        const w = createTemporaryObject(wheelComponent, testCase, { to: 100, value: 80 })
        valueSpy.target = w
        positionSpy.target = w
        valueSpy.clear()
        positionSpy.clear()
        w.to = 50
        compare(w.value, 50)
        compare(w.position, 1)
        compare(valueSpy.count, 1)
        compare(positionSpy.count, 1)
        w.from = 25
        compare(w.value, 50)
        compare(valueSpy.count, 1, "the value stays inside")
        compare(positionSpy.count, 1, "position 1 either way")
        w.from = 0
        w.value = 50
        compare(positionSpy.count, 1)
        w.to = 200
        compare(w.position, 0.25)
        compare(positionSpy.count, 2)
        compare(valueSpy.count, 1)
    }
}
