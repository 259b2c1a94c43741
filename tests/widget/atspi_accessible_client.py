"""An AT-SPI client that reads the wheels as a screen reader reads them.

Usage: atspi_accessible_client.py WHEEL_PROGRAM FORM_PROGRAM

Run by atspi_accessible_test.sh on a private session bus with the accessibility bus
up. It starts WHEEL_PROGRAM (one ProgressWheel that takes commands on its standard
input and answers with its own state) and FORM_PROGRAM (the test window), reads
role, name, states and value (current, minimum, maximum, minimum increment) of each
wheel and of the window over the bus, and waits for value-change events. Everything
read is printed; any difference, or anything that does not come in time, fails.
"""

import os
import select
import subprocess
import sys
import time


started = []  # the programs this client runs, ended on a failure too


def fail(message):
    print("FAIL: " + message, file=sys.stderr, flush=True)
    for process in started:
        if process.poll() is None:
            process.kill()
            process.wait()
    sys.exit(1)


try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    fail(f"no AT-SPI client library ({error}): Debian python3-pyatspi, see scripts/install-deps.sh")

REGISTER_SECONDS = 30  # a program's start under Xvfb, up to its registration
ANSWER_SECONDS = 10  # a command's answer, an event, a change made through the window
VALUE_EVENTS = ("object:property-change:accessible-value", "object:value-changed")


def log(line):
    print(line, flush=True)


class Bus:
    """The registry and the value-change events that reach this client."""

    def __init__(self):
        self.events = []
        # Registered before any program starts: a Qt program learns which events
        # are listened for at its start, and sends only those.
        pyatspi.Registry.registerEventListener(self._event, *VALUE_EVENTS)
        self.context = GLib.MainContext.default()

    def _event(self, event):
        try:
            name = event.source.name
            value = event.source.queryValue().currentValue
        except Exception as error:  # the source may be gone by now
            name, value = f"<unreadable: {error}>", None
        self.events.append((str(event.type), name, value))

    def pump(self, seconds, until):
        """Dispatches bus messages until until() holds or the time is up."""
        end = time.monotonic() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if until():
                return True
            if time.monotonic() >= end:
                return False
            time.sleep(0.01)

    def application(self, process, what):
        desktop = pyatspi.Registry.getDesktop(0)
        found = []

        def registered():
            if process.poll() is not None:
                fail(f"{what} ended with code {process.returncode} before it registered")
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == process.pid and app.childCount > 0:
                    found.append(app)
                    return True
            return False

        if not self.pump(REGISTER_SECONDS, registered):
            fail(f"{what} (pid {process.pid}) did not register with the AT-SPI registry within "
                 f"{REGISTER_SECONDS} s: Qt's bridge is off (QT_LINUX_ACCESSIBILITY_ALWAYS_ON) "
                 "or the accessibility bus is not reachable")
        return found[0]


def descendants(root):
    for i in range(root.childCount):
        child = root.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name, what):
    for node in descendants(root):
        if node.getRoleName() == role and node.name == name:
            return node
    seen = ", ".join(f"{n.getRoleName()} '{n.name}'" for n in descendants(root))
    fail(f"no {role} named '{name}' in {what}; found: {seen}")


def read(node):
    """What the program serves now, not what this client has cached of it."""
    node.clear_cache()
    states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
    reading = {"role": node.getRoleName(), "name": node.name, "states": states}
    try:
        value = node.queryValue()
    except NotImplementedError:
        return reading
    reading.update(current=value.currentValue, minimum=value.minimumValue,
                   maximum=value.maximumValue, step=value.minimumIncrement)
    return reading


def describe(reading):
    text = f"role '{reading['role']}', name '{reading['name']}'"
    if "current" in reading:
        text += (f", value {reading['current']:g} (minimum {reading['minimum']:g}, maximum "
                 f"{reading['maximum']:g}, minimum increment {reading['step']:g})")
    return text + ", states " + " ".join(reading["states"])


def expect(reading, what, **expected):
    for key, want in expected.items():
        if key not in reading:
            fail(f"{what}: no {key} (no Value interface?): {describe(reading)}")
        if reading[key] != want:
            fail(f"{what}: {key} is {reading[key]!r}, expected {want!r}: {describe(reading)}")


def start(program, what):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    try:
        process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                   text=True, env=env)
    except OSError as error:
        fail(f"cannot start {what} {program}: {error}")
    started.append(process)
    return process


def stop(process, what):
    if process.stdin:
        process.stdin.close()
    process.terminate()
    try:
        process.wait(timeout=ANSWER_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        fail(f"{what} did not end within {ANSWER_SECONDS} s of SIGTERM")


def answer(process, bus):
    """The wheel program's next line: its state after a command."""
    end = time.monotonic() + ANSWER_SECONDS
    while time.monotonic() < end:
        ready, _, _ = select.select([process.stdout], [], [], 0.05)
        if ready:
            line = process.stdout.readline()
            if not line:
                fail("the wheel program ended instead of answering")
            if not line.startswith("state "):
                fail("the wheel program answered: " + line.strip())
            fields = dict(item.split("=") for item in line.split()[1:])
            return {key: int(value) for key, value in fields.items()}
        # Its events wait meanwhile.
        bus.pump(0, lambda: False)
    fail(f"the wheel program gave no answer within {ANSWER_SECONDS} s")


def check_widget(bus, program):
    what = "the wheel program"
    process = start(program, what)
    state = answer(process, bus)
    app = bus.application(process, what)
    log(f"widget: application '{app.name}', pid {process.pid}")
    window = read(app.getChildAtIndex(0))
    log(f"widget: window: {describe(window)}")
    wheel = find(app, "progress bar", "Download", what)

    def agrees(step_label, state):
        """The bus reads what the widget holds, and the busy state with it."""
        reading = read(wheel)
        log(f"widget: {step_label}: widget holds value {state['value']} in "
            f"{state['minimum']}..{state['maximum']}, busy {state['busy']}; read: {describe(reading)}")
        span = state["maximum"] - state["minimum"]
        expect(reading, f"{what}, {step_label}", role="progress bar", name="Download",
               current=state["value"], minimum=state["minimum"], maximum=state["maximum"],
               step=span / 100)
        if "read only" not in reading["states"]:
            fail(f"{what}, {step_label}: not read-only: " + describe(reading))
        if ("busy" in reading["states"]) != bool(state["busy"]):
            fail(f"{what}, {step_label}: busy state {'missing' if state['busy'] else 'set'}: "
                 + describe(reading))
        return reading

    expect(agrees("as started", state), what, current=50, minimum=0, maximum=200, step=2)

    def command(line, expect_event):
        before = len(bus.events)
        process.stdin.write(line + "\n")
        process.stdin.flush()
        state = answer(process, bus)
        if expect_event:
            def arrived():
                return any(name == "Download" and value == state["value"]
                           for _, name, value in bus.events[before:])
            if not bus.pump(ANSWER_SECONDS, arrived):
                fail(f"{what}, '{line}': no value-change event with value {state['value']} within "
                     f"{ANSWER_SECONDS} s; events: {bus.events[before:]}")
            for kind, name, value in bus.events[before:]:
                log(f"widget: '{line}': event {kind} from '{name}', value then {value:g}")
        return agrees(f"after '{line}'", state)

    expect(command("value 120", True), what, current=120)
    busy = command("range 0 0", False)
    expect(busy, what, minimum=0, maximum=0, step=0)
    command("value 7", False)
    expect(command("range 0 100", False), what, minimum=0, maximum=100, step=1)
    expect(command("value 30", True), what, current=30)
    stop(process, what)


def check_form(bus, program):
    what = "the test program"
    process = start(program, what)
    app = bus.application(process, what)
    log(f"program: application '{app.name}', pid {process.pid}")
    window = find(app, "frame", "Test ProgressWheel", what)
    log(f"program: window: {describe(read(window))}")

    wheels = {}
    for name, maximum in (("DemoWheel", 200), ("TestWheel", 100)):
        wheel = find(window, "progress bar", name, what)
        reading = read(wheel)
        log(f"program: {name}: {describe(reading)}")
        expect(reading, f"{what}, {name}", minimum=0, maximum=maximum, step=maximum / 100)
        if "read only" not in reading["states"] or "busy" in reading["states"]:
            fail(f"{what}, {name}: not read-only, or busy: {describe(reading)}")
        if not 0 <= reading["current"] <= maximum:
            fail(f"{what}, {name}: value {reading['current']} outside 0..{maximum}")
        wheels[name] = wheel

    # Both wheels run on their timers: each sends its new position.
    before = len(bus.events)

    def moved(name):
        values = [v for _, n, v in bus.events[before:] if n == name]
        return len(set(values)) >= 3

    if not bus.pump(ANSWER_SECONDS, lambda: moved("DemoWheel") and moved("TestWheel")):
        fail(f"{what}: fewer than three value-change events with distinct values from each wheel "
             f"within {ANSWER_SECONDS} s; events: {bus.events[before:]}")
    for name in wheels:
        events = [(k, v) for k, n, v in bus.events[before:] if n == name]
        kinds = sorted(set(k for k, _ in events))
        log(f"program: {name}: {len(events)} events ({', '.join(kinds)}), values then "
            + " ".join(f"{v:g}" for _, v in events[:8]) + (" ..." if len(events) > 8 else ""))

    # A new maximum typed into the window (Max, then Enter), found and clicked as a
    # person would: assistive technology reads the test wheel's new range.
    edit = find(window, "text", "Max", what)
    x, y, width, height = edit.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    try:
        subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"],
                       check=True)
        subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "30", "300"], check=True)
        subprocess.run(["xdotool", "key", "Return"], check=True)
    except (OSError, subprocess.CalledProcessError) as error:
        fail(f"cannot type into the Max box with xdotool: {error}")
    if not bus.pump(ANSWER_SECONDS, lambda: read(wheels["TestWheel"]).get("maximum") == 300):
        fail(f"{what}: TestWheel's maximum is not 300 within {ANSWER_SECONDS} s of typing it: "
             + describe(read(wheels["TestWheel"])))
    reading = read(wheels["TestWheel"])
    log(f"program: TestWheel after Max 300 and Enter: {describe(reading)}")
    expect(reading, f"{what}, TestWheel", minimum=0, maximum=300, step=3)
    stop(process, what)


def main():
    if len(sys.argv) != 3:
        fail("usage: atspi_accessible_client.py WHEEL_PROGRAM FORM_PROGRAM")
    bus = Bus()
    check_widget(bus, sys.argv[1])
    check_form(bus, sys.argv[2])
    log("PASS: AT-SPI read the widget and the test program's wheels and window")


if __name__ == "__main__":
    main()
