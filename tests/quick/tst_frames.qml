import QtQuick
import QtTest
import ProgressWheel

// A change costs the window one frame, not one and then an empty one more.
TestCase {
    id: testCase
    name: "Frames"
    width: 100
    height: 100
    when: windowShown
    visible: true

    ProgressWheel {
        id: wheel
        anchors.fill: parent
        to: 100
        value: 10
    }
    SignalSpy {
        id: frames
        signalName: "frameSwapped"
    }

    function test_one_frame_per_change_data() {
        return [
            { tag: "value", property: "value", set: 40 },
            { tag: "colour", property: "remainingColor", set: "#123456" },
            { tag: "start angle", property: "startAngle", set: 90 },
            { tag: "inverted", property: "invertedAppearance", set: true },
        ]
    }
    function test_one_frame_per_change(data) {
        frames.target = images.windowOf(wheel)
        // The window settles: no frame is due.
        wait(100)
        frames.clear()
        wheel[data.property] = data.set
        tryVerify(function() { return frames.count > 0 }, 5000)
        // Another frame would follow at once; time for it to show.
        wait(200)
        compare(frames.count, 1)
    }
}
