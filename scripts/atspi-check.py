#!/usr/bin/python3
"""Reads Zyklotron's accessible tree over AT-SPI, as a screen reader does.

Run by scripts/check-atspi.sh inside a private D-Bus session with the program
already started. Finds the application "Zyklotron", checks the German names,
roles, values and descriptions the students' screen readers get, then starts
a run through the accessible actions (as a screen reader's "press" does) and
reads the outcome. Prints what it read; exits non-zero on the first miss.
"""

import os
import subprocess
import sys
import time

import pyatspi


def fail(message):
    print("atspi-check: FAILED: " + message, file=sys.stderr)
    sys.exit(1)


# How long a wait may take before it fails: minutes, since on a machine with
# every core busy the program's start can take that long (ZYK_WAIT, seconds).
WAIT_BOUND = float(os.environ.get("ZYK_WAIT", "300"))


def wait_for(what, probe, seconds=WAIT_BOUND):
    """Polls probe() until it returns something true; fails after `seconds`
    saying what it waited for and how long."""
    start = time.monotonic()
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() - start > seconds:
            fail("waited %.0f s for %s, in vain" % (time.monotonic() - start, what))
        time.sleep(0.2)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Zyklotron":
            return app
    return None


def walk(node, found):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        found.append(child)
        walk(child, found)
    return found


def by_name(nodes):
    """The objects by name; labels left out, as their name is their text."""
    named = {}
    for node in nodes:
        if node.name and node.getRole() != pyatspi.ROLE_LABEL:
            named.setdefault(node.name, node)
    return named


def expect(condition, message):
    if not condition:
        fail(message)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def step(node, name, times):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    expect(name in names, "no %s action on %s" % (name, node.name))
    for _ in range(times):
        action.doAction(names.index(name))


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click"):
            action.doAction(i)
            return
    fail("no press action on " + node.name)


# The page's designed size, and where three controls lie on it (their
# containers' offsets added): START, the voltage slider and the orbit view.
PAGE = (1037, 753)
PLACES = {
    "START": (568 + 16, 267 + 20, 72, 28),
    "Beschleunigungsspannung": (568 + 16, 12 + 40, 297, 12),
    "Bahn des Teilchens im Zyklotron": (12, 12, 540, 540),
}


def client_area():
    """The program's window as the X server has it: x, y, width, height of
    its client area, once the window manager has maximised it."""
    def maximised():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Zyklotron"],
                               capture_output=True, text=True).stdout.split()
        for window in found:
            # xwininfo, as xdotool's geometry counts the title bar twice.
            info = subprocess.run(["xwininfo", "-id", window], capture_output=True, text=True).stdout
            g = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
            area = tuple(int(g[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
            if area[2] > 1800:
                return area
        return None
    return wait_for("the maximised window", maximised)


def check_layout(app, named):
    """One window, and each control's extents where the zoomed page draws it:
    the page fitted to the client area (the largest zoom at which it fits),
    centred, every rectangle times the zoom."""
    expect(app.childCount == 1, "the application shows %d windows" % app.childCount)
    x, y, width, height = client_area()
    zoom = max(0.6, min(width / PAGE[0], height / PAGE[1]))
    left = x + (width - round(PAGE[0] * zoom)) // 2
    top = y + (height - round(PAGE[1] * zoom)) // 2
    print("client area %d,%d %dx%d: zoom %.3f" % (x, y, width, height, zoom))
    for name, (px, py, pw, ph) in PLACES.items():
        expect(name in named, "no control named " + name)
        e = named[name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        drawn = (left + round(px * zoom), top + round(py * zoom), round(pw * zoom), round(ph * zoom))
        off = max(abs(e.x - drawn[0]), abs(e.y - drawn[1]), abs(e.width - drawn[2]), abs(e.height - drawn[3]))
        expect(off <= 2, "%s reports %d,%d %dx%d, drawn at %d,%d %dx%d"
               % ((name, e.x, e.y, e.width, e.height) + drawn))
        print("%-32s at %d,%d %dx%d, within %d px of where it is drawn"
              % (name, e.x, e.y, e.width, e.height, off))


def main():
    app = wait_for('the application "Zyklotron" on the AT-SPI bus', application)
    print('application: "%s", %d window(s)' % (app.name, app.childCount))
    nodes = wait_for("the window's controls", lambda: len(walk(app, [])) > 100 and walk(app, []))
    named = by_name(nodes)
    check_layout(app, named)

    # The sliders' values with their units lead their descriptions; they
    # offer no number, which Orca would speak bare.
    sliders = {
        "Beschleunigungsspannung": "560 Volt",
        "Magnetfeld": "0,16 Tesla",
        "Zyklotronfrequenz": "2,4392 Megahertz",
        "Simulationsgeschwindigkeit": "700 von 1000",
    }
    for name, text in sliders.items():
        expect(name in named, "no control named " + name)
        node = named[name]
        role = node.getRoleName()
        expect(role == "slider", "%s has the role %s" % (name, role))
        expect("Value" not in pyatspi.listInterfaces(node), "%s offers a number" % name)
        expect(node.description.startswith(text + ". "), "%s is described as %r" % (name, node.description))
        print('%-28s %-8s description "%s"' % (name, role, node.description))

    fields = {
        "Beschleunigungsspannung in Volt": "560",
        "Magnetfeld in Tesla": "0,16",
        "Zyklotronfrequenz in Megahertz": "2,4392",
    }
    for name, text in fields.items():
        expect(name in named, "no control named " + name)
        expect(text_of(named[name]) == text, "%s reads %r" % (name, text_of(named[name])))
        print('%-40s %-6s "%s"' % (name, named[name].getRoleName(), text_of(named[name])))

    for name in ("Magnetfeld aus der Zeichenebene heraus", "Magnetfeld in die Zeichenebene hinein"):
        expect(name in named, "no control named " + name)
        role = named[name].getRoleName()
        expect(role == "radio button", "%s has the role %s" % (name, role))
        print('%-40s %s, tooltip "%s"' % (name, role, named[name].description))

    page = named.get("Informationsseite: Das Zyklotron")
    expect(page is not None, "no information page")
    page_text = text_of(page)
    expect("Masse eines Heliumkerns" in page_text and page_text.count("\n") == 13,
           "the information page reads %r" % page_text[:200])
    print("information page: %d characters, %d lines" % (len(page_text), page_text.count("\n") + 1))

    # A run, started as a screen reader would: the pacing slider to its top
    # by its "increase" action, then "press" on START.
    pacing = named["Simulationsgeschwindigkeit"]
    step(pacing, "increase", 300)
    expect(pacing.description.startswith("1000 von 1000. "), "the pacing slider is described as %r"
           % pacing.description)
    press(named["START"])
    time_field = named["Zeit in Mikrosekunden"]
    wait_for("the end of the run", lambda: text_of(time_field) == "1,72")
    orbit = named["Bahn des Teilchens im Zyklotron"].description
    expect("Letzter Lauf: Das Teilchen hat das Zyklotron nach 1,72 Mikrosekunden mit 4,73 Kiloelektronenvolt"
           in orbit, "the orbit view says %r" % orbit)
    # A field's reading is its text, the unit in its name; nothing says it again.
    energy = named["Kinetische Energie in Kiloelektronenvolt"]
    expect(text_of(energy) == "4,73" and energy.description == "",
           "the energy field reads %r, described as %r" % (text_of(energy), energy.description))
    print('after the run: energy field "%s"' % text_of(energy))
    print('orbit view: "%s"' % orbit[orbit.index("Letzter Lauf"):])
    print("atspi-check: the names, values with units and descriptions are on the AT-SPI bus")


if __name__ == "__main__":
    main()
