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
