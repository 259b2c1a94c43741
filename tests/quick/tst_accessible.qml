import QtQuick
import QtTest
import ProgressWheel

// The wheel as assistive technology gets it through QAccessible.
TestCase {
    id: testCase
    name: "Accessible"
    width: 200
    height: 200
    when: windowShown

    ProgressWheel {
        id: wheel
        from: 10
        to: 90
        value: 30
        Accessible.name: "Copied"
    }
    ProgressWheel { id: unnamed }

    function test_progress_bar() {
        compare(wheel.Accessible.role, Accessible.ProgressBar)
        const a = accessibility.describe(wheel)
        compare(a.role, accessibility.progressBarRole())
        compare(a.name, "Copied")
        compare(a.value, 30)
        compare(a.minimum, 10)
        compare(a.maximum, 90)
        wheel.value = 60
        compare(accessibility.describe(wheel).value, 60)
        compare(accessibility.describe(unnamed).name, "Progress")
    }

    // The value's text is the number, whatever the format says, and stays it while
    // indeterminate, when no text is shown.
    function test_value_text_is_the_number_data() {
        return [
            { tag: "percent", format: "%p%", value: 30, indeterminate: false, expect: "30" },
            { tag: "words", format: "%v of %m copied", value: 45, indeterminate: false, expect: "45" },
            { tag: "a real value", format: "%p%", value: 12.25, indeterminate: false, expect: "12.25" },
            { tag: "indeterminate", format: "%p%", value: 30, indeterminate: true, expect: "30" },
        ]
    }
    function test_value_text_is_the_number(data) {
        wheel.format = data.format
        wheel.value = data.value
        wheel.indeterminate = data.indeterminate
        compare(accessibility.describe(wheel).valueText, data.expect)
        wheel.indeterminate = false
        wheel.format = "%p%"
        wheel.value = 30
    }

    function test_reversed_range_bounds() {
        wheel.from = 90
        wheel.to = 10
        const a = accessibility.describe(wheel)
        compare(a.minimum, 10)
        compare(a.maximum, 90)
        wheel.from = 10
        wheel.to = 90
    }
}
