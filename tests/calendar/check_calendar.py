#!/usr/bin/python3
"""Checks an iCalendar file the app wrote against what it should say.

    check_calendar.py FILE EXPECTED.json

The file is read three ways: octet by octet for the rules of its lines (CRLF ends, at most 75
octets, UTF-8, folds between characters), by python3-vobject with its validation on (required
properties, their values, the VTIMEZONE turned into a zone of its own) and by python3-icalendar,
which reads a TZID through the system's zone database. Both readings must give each event's
start as the moment expected, its title as given, and its alarm the lead time before. The
expectations name, for each event in order: "uid", "summary", "start" (UTC, ISO) and "local" (the
wall-clock text DTSTART must carry after its TZID, or null for a start written in UTC), and once
"lead" (minutes) and "zone" (the TZID, or null).

Prints one line per fault and exits 1 on any; prints "calendar ok" and exits 0 otherwise.
"""
import datetime
import io
import json
import re
import sys

import icalendar
import vobject

faults = []


def fault(text):
    faults.append(text)


def check_lines(data):
    if not data.endswith(b"\r\n"):
        fault("the file does not end with CRLF")
    try:
        data.decode("utf-8", errors="strict")
    except UnicodeDecodeError as error:
        fault("not UTF-8: %s" % error)
    lines = data.split(b"\r\n")[:-1]
    for number, line in enumerate(lines, 1):
        if b"\r" in line or b"\n" in line:
            fault("line %d holds a bare CR or LF" % number)
        if len(line) > 75:
            fault("line %d is %d octets long" % (number, len(line)))
        try:
            line.decode("utf-8", errors="strict")
        except UnicodeDecodeError:
            fault("line %d splits a character" % number)
        if any(b < 0x20 and b != 0x09 for b in line):
            fault("line %d holds a control character" % number)
    return lines


def unfolded(lines):
    logical = []
    for line in lines:
        if line.startswith(b" ") or line.startswith(b"\t"):
            logical[-1] += line[1:]
        else:
            logical.append(line)
    return [line.decode("utf-8") for line in logical]


def utc(moment):
    return moment.astimezone(datetime.timezone.utc)


def main():
    path, expected_path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        data = f.read()
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    lead = datetime.timedelta(minutes=-expected["lead"])
    events = expected["events"]

    logical = unfolded(check_lines(data))
    starts = [line for line in logical if line.startswith("DTSTART")]
    # The VTIMEZONE's own onsets come first; the events' starts are the last ones.
    event_starts = starts[len(starts) - len(events):] if events else []
    for want, line in zip(events, event_starts):
        if want["local"] is None:
            if not re.fullmatch(r"DTSTART:\d{8}T\d{6}Z", line):
                fault("%s: start not in UTC: %s" % (want["uid"], line))
        elif line != "DTSTART;TZID=%s:%s" % (expected["zone"], want["local"]):
            fault("%s: start written as %s, not at %s" % (want["uid"], line, want["local"]))

    # vobject, validating every component as it reads.
    try:
        calendar = vobject.readOne(io.StringIO(data.decode("utf-8")), validate=True)
    except Exception as error:
        fault("vobject refuses the file: %r" % error)
        calendar = None
    if calendar is not None:
        if calendar.version.value != "2.0" or not calendar.prodid.value:
            fault("vobject: VERSION or PRODID wrong")
        got = list(getattr(calendar, "vevent_list", []))
        if len(got) != len(events):
            fault("vobject: %d events, not %d" % (len(got), len(events)))
        for want, event in zip(events, got):
            uid = event.uid.value
            if uid != want["uid"]:
                fault("vobject: uid %s, not %s" % (uid, want["uid"]))
            if event.summary.value != want["summary"]:
                fault("vobject: %s: summary %r, not %r" % (uid, event.summary.value, want["summary"]))
            start = event.dtstart.value
            if not isinstance(start, datetime.datetime) or start.tzinfo is None:
                fault("vobject: %s: start %r has no zone" % (uid, start))
            elif utc(start).isoformat() != want["start"]:
                fault("vobject: %s: start %s, not %s" % (uid, utc(start).isoformat(), want["start"]))
            if not isinstance(event.dtstamp.value, datetime.datetime):
                fault("vobject: %s: no DTSTAMP" % uid)
            alarms = list(getattr(event, "valarm_list", []))
            if len(alarms) != 1:
                fault("vobject: %s: %d alarms" % (uid, len(alarms)))
                continue
            alarm = alarms[0]
            if alarm.action.value != "DISPLAY" or not alarm.description.value:
                fault("vobject: %s: alarm not a DISPLAY with a description" % uid)
            if alarm.trigger.value != lead:
                fault("vobject: %s: alarm at %s, not %s" % (uid, alarm.trigger.value, lead))

    # icalendar, which keeps what it could not read as errors of the component.
    try:
        calendar = icalendar.Calendar.from_ical(data)
    except Exception as error:
        fault("icalendar refuses the file: %r" % error)
        calendar = None
    if calendar is not None:
        for component in calendar.walk():
            for error in getattr(component, "errors", []):
                fault("icalendar: %s: %s" % (component.name, error))
        got = [c for c in calendar.walk() if c.name == "VEVENT"]
        if len(got) != len(events):
            fault("icalendar: %d events, not %d" % (len(got), len(events)))
        for want, event in zip(events, got):
            uid = str(event.get("UID"))
            if str(event.get("SUMMARY")) != want["summary"]:
                fault("icalendar: %s: summary %r" % (uid, str(event.get("SUMMARY"))))
            start = event.decoded("DTSTART")
            if start.tzinfo is None:
                fault("icalendar: %s: start has no zone" % uid)
            elif utc(start).isoformat() != want["start"]:
                fault("icalendar: %s: start %s, not %s" % (uid, utc(start).isoformat(), want["start"]))
            alarms = [c for c in event.walk() if c.name == "VALARM"]
            if len(alarms) != 1 or alarms[0].decoded("TRIGGER") != lead:
                fault("icalendar: %s: no alarm at %s" % (uid, lead))

    for line in faults:
        print(line)
    if faults:
        return 1
    print("calendar ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
