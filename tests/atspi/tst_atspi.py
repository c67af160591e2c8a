#!/usr/bin/python3
"""Reads the app through the real accessibility bus, as a screen reader does.

Starts its own X server (Xvfb), a private session bus and, through it, the accessibility bus
(at-spi2-core); runs the app on its demo feed server with the accessibility bridge on, and reads
the app's tree with the AT-SPI client library (python3-gi, gir1.2-atspi-2.0). It presses controls
through their first action, as a reader's user does, and checks on each screen that the texts are
there, that a popup hides what lies behind it, and that a refused contact send raises an event
that a reader speaks (a notification that shows). Every wait on the bus has a deadline.

    tst_atspi.py APP
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The bus is slow on a busy machine: every wait is bounded by this many seconds.
DEADLINE = 60


class Failure(Exception):
    pass


def start_x(tmp):
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "800x1100x24",
                             "-nolisten", "tcp", "-auth", "/dev/null"],
                            pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read_end, 16)
        if not chunk:
            raise Failure("Xvfb did not start")
        number += chunk
    os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def start_bus():
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = bus.stdout.readline().decode().strip()
    if not address:
        raise Failure("the session bus did not start")
    return bus, address


def pump(seconds):
    """Lets the client library read the bus for a while: it waits on the bus, not on a clock,
    and a timer of the main loop ends the wait."""
    context = GLib.MainContext.default()
    done = []
    GLib.timeout_add(int(seconds * 1000), lambda: done.append(True) and False)
    while not done:
        context.iteration(True)


def wait_for(what, check):
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        found = check()
        if found:
            return found
        pump(0.2)
    raise Failure("waited %d s for %s" % (DEADLINE, what))


def children(node):
    try:
        count = node.get_child_count()
    except GLib.Error:
        return []
    kids = []
    for i in range(count):
        try:
            kid = node.get_child_at_index(i)
        except GLib.Error:
            continue
        if kid is not None:
            kids.append(kid)
    return kids


def visible(node):
    """Whether the object is in view: Qt's bridge sets neither "visible" nor "showing" on one that
    is hidden or scrolled out of view, and a reader reads the one out of view all the same."""
    try:
        return node.get_state_set().contains(Atspi.StateType.VISIBLE)
    except GLib.Error:
        return False


def walk(node, only_in_view=False):
    """Every object below node, in the tree's order; below one out of view, when asked, none."""
    for kid in children(node):
        if only_in_view and not visible(kid):
            continue
        yield kid
        yield from walk(kid, only_in_view)


def role(node):
    try:
        return node.get_role_name()
    except GLib.Error:
        return ""


def name(node):
    try:
        return node.get_name() or ""
    except GLib.Error:
        return ""


def find(root, role_name, text):
    for node in walk(root):
        if role(node) == role_name and name(node) == text:
            return node
    return None


def description(node):
    try:
        return node.get_description() or ""
    except GLib.Error:
        return ""


def actions(node):
    try:
        return [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    except (GLib.Error, TypeError, AttributeError):
        return []


def control_faults(root):
    """What a reader's user meets on the controls in view: each lists its press action once and
    first, a tab is one object (no tab inside it), and nothing a reader lands on is nameless."""
    faults = []
    for node in walk(root, True):
        kind = role(node)
        if kind in ("push button", "link", "page tab"):
            names = actions(node)
            if not names or names[0] != "Press" or names.count("Press") != 1:
                faults.append("%s '%s' lists %s" % (kind, name(node), names))
            if not name(node):
                faults.append("a nameless %s" % kind)
        if kind == "page tab" and any(role(inner) == "page tab" for inner in walk(node)):
            faults.append("the tab '%s' holds another tab" % name(node))
        if kind == "image" and not name(node):
            faults.append("a nameless %s" % kind)
    return faults


def press(node):
    first = Atspi.Action.get_action_name(node, 0)
    if first != "Press":
        raise Failure("%s '%s' lists %s first, not Press" % (role(node), name(node), first))
    Atspi.Action.do_action(node, 0)


class Reader:
    def __init__(self, app):
        self.app_path = app
        self.tmp = tempfile.mkdtemp(prefix="sorvantv-atspi-")
        self.processes = []
        self.events = []

    def start(self):
        xvfb, display = start_x(self.tmp)
        self.processes.append(xvfb)
        bus, address = start_bus()
        self.processes.append(bus)
        os.environ["DISPLAY"] = display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   HOME=self.tmp, XDG_RUNTIME_DIR=self.tmp, XDG_CONFIG_HOME=self.tmp + "/config",
                   XDG_DATA_HOME=self.tmp + "/data",
                   SORVANTV_INSTANCE="atspi-%d" % os.getpid())
        env.pop("QSG_RENDER_LOOP", None)
        if os.getuid() == 0:
            env["QTWEBENGINE_CHROMIUM_FLAGS"] = env.get("QTWEBENGINE_CHROMIUM_FLAGS", "") + " --no-sandbox"
        self.app = subprocess.Popen([self.app_path, "--demo"], env=env)
        self.processes.append(self.app)
        Atspi.init()
        self.listener = Atspi.EventListener.new(self.heard)
        for kind in ("object:state-changed:showing", "object:property-change:accessible-name",
                     "object:state-changed:focused"):
            self.listener.register(kind)

    def heard(self, event):
        try:
            self.events.append((event.type, event.detail1, role(event.source), name(event.source)))
        except GLib.Error:
            pass

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def window(self):
        def frame():
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                if name(app) == "SorvanTV":
                    for window in children(app):
                        if role(window) == "frame":
                            return window
            return None
        return wait_for("the app's window on the bus", frame)

    def screen(self, spoken):
        frame = self.window()
        wait_for("the window titled for " + spoken,
                 lambda: name(frame) == "SorvanTV - " + spoken)
        return wait_for("the pane of " + spoken, lambda: find(frame, "panel", spoken))

    def texts(self, root):
        return [name(n) for n in walk(root) if role(n) in ("label", "heading")]

    def expect_texts(self, root, wanted):
        def all_there():
            have = set(self.texts(root))
            return all(text in have for text in wanted)
        try:
            wait_for("the texts " + ", ".join(wanted), all_there)
        except Failure:
            raise Failure("missing texts %s; the screen reads %s"
                          % ([t for t in wanted if t not in self.texts(root)], self.texts(root)))

    def expect_controls(self, root, where):
        # A list that makes its rows anew while the tree is read (a page that comes in) leaves
        # objects that are gone by the time they are asked for their name and actions, and read
        # as nameless. A reader's user meets the screen as it stands: a fault counts when it is
        # still there after the screen has had a moment to settle.
        faults = control_faults(root)
        settled = time.monotonic() + 5
        while faults and time.monotonic() < settled:
            pump(0.2)
            faults = control_faults(root)
        if faults:
            raise Failure("%s: %s" % (where, "; ".join(faults[:12])))

    def expect_heading(self, root, where):
        def headed():
            return [name(n) for n in walk(root, True) if role(n) == "heading" and name(n)]
        try:
            return wait_for("a heading on " + where, headed)
        except Failure:
            raise Failure("%s has no heading; it reads %s" % (where, self.texts(root)))

    def press_first(self, root, role_name, described, where):
        """Presses the first control in view of that role whose description is `described`."""
        def first():
            for node in walk(root, True):
                if role(node) == role_name and description(node) == described and name(node):
                    return node
            return None
        node = wait_for("a %s '%s' on %s" % (role_name, described, where), first)
        press(node)
        return name(node)

    def press_named(self, root, role_name, text):
        node = wait_for("%s '%s'" % (role_name, text), lambda: find(root, role_name, text))
        press(node)


def check_home(reader):
    pane = reader.screen("الرئيسية")
    reader.expect_texts(pane, ["أحدث الحلقات", "الفجر", "الشروق", "الظهر", "العصر", "الغروب"])
    headings = [name(n) for n in walk(pane) if role(n) == "heading"]
    if "أحدث الحلقات" not in headings:
        raise Failure("the latest shows' title is no heading: %s" % headings)
    reader.expect_controls(reader.window(), "the home screen")


def check_popup_hides_behind(reader):
    frame = reader.window()
    pane = reader.screen("الرئيسية")
    in_view = [name(n) for n in walk(frame, True)]
    if "شريط العنوان" not in in_view or "الرئيسية" not in in_view:
        raise Failure("before the popup the header and the screen are not in view: %s" % in_view[:20])
    reader.press_named(pane, "push button", "اختر الدولة")
    wait_for("the country list", lambda: find(frame, "list", "قائمة الدول"))

    behind = ("شريط العنوان", "الرئيسية", "أحدث الحلقات")

    def behind_hidden():
        return not [name(n) for n in walk(frame, True) if name(n) in behind]
    try:
        wait_for("the screen behind the popup to leave the tree", behind_hidden)
    except Failure:
        raise Failure("behind the popup the reader still reads %s"
                      % [name(n) for n in walk(frame, True)][:20])
    reader.press_named(frame, "push button", "إغلاق")
    reader.screen("الرئيسية")


def open_from_menu(reader, entry, spoken):
    """Opens a screen from the side menu, and checks that the screen's pane takes the focus: the
    focus event is what a reader speaks after the press."""
    frame = reader.window()
    reader.press_named(frame, "push button", "فتح القائمة")
    reader.events.clear()
    reader.press_named(frame, "push button", entry)
    pane = reader.screen(spoken)

    def focused():
        return [e for e in reader.events
                if e[0] == "object:state-changed:focused" and e[1] == 1 and e[2] == "panel"
                and e[3] == spoken]
    try:
        wait_for("the focus on the screen " + spoken, focused)
    except Failure:
        raise Failure("going to %s raised only %s" % (spoken, reader.events))
    return pane


def check_contact(reader):
    pane = open_from_menu(reader, "اتصل بنا", "اتصل بنا")
    reader.expect_texts(pane, ["اتصل بنا", "معلومات الاتصال"])
    fields = {name(n): n for n in walk(pane) if role(n) in ("text", "entry")}
    for label in ("الإسم الكامل", "الهاتف", "البريد الإلكتروني", "الرسالة"):
        node = fields.get(label)
        if node is None:
            raise Failure("no editable text named %s; the form's fields: %s" % (label, list(fields)))
        if not node.get_state_set().contains(Atspi.StateType.EDITABLE):
            raise Failure("the field %s is not editable" % label)
    reader.events.clear()
    reader.press_named(pane, "push button", "إرسال")

    def spoken():
        for kind, detail, source_role, source_name in reader.events:
            # What Orca speaks of a notification: its coming into view, with its name.
            if source_role == "notification" and "إملأ الحقول المطلوبة" in source_name \
                    and kind.endswith("showing") and detail == 1:
                return (kind, source_name)
        return None
    try:
        kind, text = wait_for("a notification of the refused send", spoken)
    except Failure:
        raise Failure("a refused send raised only %s" % reader.events)
    print("refused send: %s from a notification: %r" % (kind, text))
    for event in reader.events:
        if event[2] == "notification":
            print("    heard: %s %s %r" % (event[0], event[1], event[3]))


def check_about(reader):
    pane = open_from_menu(reader, "من نحن", "من نحن")

    def three_texts():
        long_texts = [t for t in reader.texts(pane) if len(t) > 40]
        return long_texts if len(long_texts) >= 3 else None
    try:
        wait_for("the about page's three texts", three_texts)
    except Failure:
        raise Failure("the about page reads %s" % reader.texts(pane))
    reader.expect_controls(reader.window(), "the about page")


def check_schedule(reader):
    pane = open_from_menu(reader, "جدول البث", "جدول البث")

    def times():
        return [t for t in reader.texts(pane) if ":" in t and any(c.isdigit() for c in t)]
    try:
        wait_for("the schedule's times", times)
    except Failure:
        raise Failure("the schedule reads %s" % reader.texts(pane))
    reader.expect_controls(reader.window(), "the schedule")


def check_reminders(reader):
    """The reminders list, empty, says so in one line; a reminder set on tomorrow's schedule as a
    reader's user sets it is then a row that names the program and when it starts, with the
    control that takes it back, after which the list is empty again."""
    pane = open_from_menu(reader, "تذكيراتي", "تذكيراتي")
    reader.expect_heading(pane, "the reminders")
    reader.expect_texts(pane, ["لا توجد تذكيرات قادمة"])
    reader.expect_controls(reader.window(), "the empty reminders")

    pane = open_from_menu(reader, "جدول البث", "جدول البث")

    def tomorrow():
        return next((n for n in walk(pane) if role(n) == "push button"
                     and name(n).startswith("غداً ")), None)
    press(wait_for("the tomorrow cell", tomorrow))
    reader.press_named(pane, "push button", "ذكّرني بموعد البرنامج")
    wait_for("the reminder set",
             lambda: find(pane, "push button", "إلغاء التذكير بموعد البرنامج"))

    pane = open_from_menu(reader, "تذكيراتي", "تذكيراتي")

    def rows():
        return [n for n in walk(pane) if role(n) == "push button" and "غداً، الساعة" in name(n)]
    try:
        row = wait_for("the reminder's row", rows)
    except Failure:
        raise Failure("the reminders list reads %s" % [name(n) for n in walk(pane)])
    if len(row) != 1:
        raise Failure("one reminder set, the list reads %d rows" % len(row))
    reader.expect_controls(reader.window(), "the reminders")

    def take_back():
        return next((n for n in walk(pane) if role(n) == "push button"
                     and name(n).startswith("إلغاء التذكير بـ ")), None)
    press(wait_for("the row's take-back control", take_back))
    reader.expect_texts(pane, ["لا توجد تذكيرات قادمة"])


def check_programs_and_details(reader):
    pane = open_from_menu(reader, "البرامج", "البرامج")
    reader.expect_heading(pane, "the program categories")
    reader.expect_controls(reader.window(), "the program categories")
    program = reader.press_first(pane, "push button", "تفاصيل البرنامج", "the program categories")
    pane = reader.screen("تفاصيل البرنامج")
    reader.expect_texts(pane, [program])
    reader.expect_heading(pane, "the program's details")
    for tab in ("عن البرنامج", "الحلقات"):
        found = [n for n in walk(pane) if name(n) == tab and role(n) == "page tab"]
        if len(found) != 1:
            raise Failure("the details read the tab %s as %d objects" % (tab, len(found)))
    reader.expect_controls(reader.window(), "the program's details")
    reader.press_named(pane, "page tab", "الحلقات")
    episode = reader.press_first(pane, "push button", "عرض التفاصيل", "the episodes tab")
    pane = reader.screen("الحلقة")
    reader.expect_texts(pane, [episode])
    reader.expect_heading(pane, "the episode")
    reader.expect_controls(reader.window(), "the episode")


def check_video_hides_behind(reader):
    """The video covers the screen: the reader finds the named page and the close strip, and
    nothing of the header, the screen or the footer behind it."""
    frame = reader.window()
    pane = reader.screen("الحلقة")
    reader.press_named(pane, "push button", "تشغيل الحلقة")
    wait_for("the close strip of the video",
             lambda: find(frame, "push button", "إغلاق الفيديو"))
    behind = ("شريط العنوان", "تشغيل الحلقة", "البرامج", "جدول البث")

    def behind_hidden():
        return not [name(n) for n in walk(frame, True) if name(n) in behind]
    try:
        wait_for("the screen behind the video to leave the tree", behind_hidden)
    except Failure:
        raise Failure("behind the video the reader still reads %s"
                      % [name(n) for n in walk(frame, True) if name(n) in behind])
    reader.expect_controls(frame, "the playing video")
    reader.press_named(frame, "push button", "إغلاق الفيديو")
    wait_for("the episode again", lambda: find(frame, "push button", "تشغيل الحلقة"))


def check_live(reader):
    frame = reader.window()
    reader.press_named(frame, "push button", "مباشر")
    pane = reader.screen("البث المباشر")
    wait_for("the live play control", lambda: find(pane, "push button", "تشغيل البث المباشر"))
    reader.expect_controls(frame, "the live screen")


def check_notifications(reader):
    pane = open_from_menu(reader, "الإشعارات", "الإشعارات")
    reader.expect_heading(pane, "the notifications")
    reader.expect_controls(reader.window(), "the notifications")


CHECKS = [
    ("home texts", check_home),
    ("popup hides behind", check_popup_hides_behind),
    ("contact fields and refused send", check_contact),
    ("about texts", check_about),
    ("schedule texts", check_schedule),
    ("reminders list", check_reminders),
    ("programs, details and episode", check_programs_and_details),
    ("video hides behind", check_video_hides_behind),
    ("live", check_live),
    ("notifications", check_notifications),
]


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    reader = Reader(sys.argv[1])
    passed = failed = 0
    try:
        reader.start()
        for title, check in CHECKS:
            try:
                check(reader)
                print("PASS   : %s" % title)
                passed += 1
            except (Failure, GLib.Error) as fault:
                print("FAIL!  : %s: %s" % (title, fault))
                failed += 1
    except Failure as fault:
        print("FAIL!  : start: %s" % fault)
        failed += 1
    finally:
        reader.stop()
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
