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
