#!/usr/bin/env python3
"""Checks the text-screen goldens of the menu scripts cell by cell against
layout rules written down here independently of the program's code.

Usage: python3 tools/references/check_menu_screens.py [tests/e2e]
Prints one line per golden and exits 1 on the first mismatch list.
"""
import datetime
import sys
from pathlib import Path
from zoneinfo import ZoneInfo

E2E = Path(sys.argv[1] if len(sys.argv) > 1 else "tests/e2e")
RUN = "/tmp/kalviro-e2e-RUNDIR/run/"
failures = []


def host_zone_name(zone, year, month, day):
    """The zone's own abbreviation at local noon of that day, from the system's tzdata."""
    return datetime.datetime(year, month, day, 12, tzinfo=ZoneInfo(zone)).tzname()


def host_noon(zone, year, month, day):
    """Local noon in a zone: the UTC time and date, and the label the program
    shows (the zone's abbreviation, or "UTC+5:45" where the rules have only a number)."""
    t = datetime.datetime(year, month, day, 12, tzinfo=ZoneInfo(zone))
    u = t.astimezone(datetime.timezone.utc)
    name = t.tzname()
    if not any(ch.isalpha() for ch in name):
        minutes = int(t.utcoffset().total_seconds() // 60)
        sign, minutes = ("-" if minutes < 0 else "+"), abs(minutes)
        name = "UTC" + sign + str(minutes // 60) + (":%02d" % (minutes % 60) if minutes % 60 else "")
    return u.strftime("%H:%M:%S"), u.strftime("%m/%d/%Y"), " " + name


def rows(path):
    lines = Path(path).read_text(encoding="utf-8").split("\n")
    return [line.ljust(80) for line in lines] + [" " * 80] * 60


def at(scr, name, row, col, text):
    got = scr[row - 1][col - 1:col - 1 + len(text)]
    if got != text:
        failures.append(f"{name}: row {row} col {col}: want {text!r} got {got!r}")


def centred(scr, name, row, text):
    skip = round((80 - len(text)) / 2)  # Python rounds halves to even
    at(scr, name, row, 1, " " * skip + text)


def blank_except(scr, name, used):
    for r in range(1, 26):
        if r not in used and scr[r - 1].strip():
            failures.append(f"{name}: row {r} should be blank: {scr[r - 1].rstrip()!r}")


def title_block(scr, name, read_only=False):
    if read_only:
        centred(scr, name, 1, "Read-Only Network Version")
    centred(scr, name, 3 if read_only else 2, "Program MERIDANE PLUS")
    centred(scr, name, 4, "Space Shuttle and Satellite Orbit Simulation")
    centred(scr, name, 5, " Version 9415 ")
    return {1, 2, 3, 4, 5}


def clock(scr, name, row, local, zone, utc, ldate, udate, utcl=" UTC"):
    at(scr, name, row, 20, "Current time:  " + local + zone + "   " + utc + utcl)
    at(scr, name, row + 1, 20, "Current date:    " + ldate + "     " + udate)
    return {row, row + 1}


MENU = [("F1", "Convert Keplerian Data to 2-Line Format"),
        ("F2", "Read NASA/NORAD 2-Line Elements       (.TXT/.TLE Files)"),
        ("F3", "Pass Predictions and Data Output"),
        ("F4", "Tabular Satellite Positions      (TRAKSTAR by VR Dalto)"),
        ("F5", "Set Launch Time and/or Launch Date"),
        ("F6", "Set/Read/Save TDRS and Real Time Satellites"),
        ("F7", "Set FILENAMES and Paths"),
        ("F8", "Set program TIME and/or DATE"),
        ("F9", "DOS Shell            (CAUTION: DOS 3.x or higher ONLY!)"),
        ("F10", "Set MERIDANE PLUS Program Options and Features")]


def main_menu(path, local, utc, mission, read_only=False, zone=" MST", date="12/23/2026", utc_date=None):
    name = str(path)
    scr = rows(path)
    used = title_block(scr, name, read_only)
    used |= clock(scr, name, 7, local, zone, utc, date, utc_date or date)
    entries = MENU + [("ENTER", "Resume Mission  " + " " * (37 - len(mission)) + "(" + mission + ")"),
                      ("ESC", "Quit MERIDANE PLUS and Save Current Mission")]
    for i, (key, text) in enumerate(entries):
        at(scr, name, 10 + i, 1, " " * 9 + key.ljust(7) + text)
        used.add(10 + i)
    if scr[19].rstrip()[-1:] != ")" or len(scr[19].rstrip()) != 71:
        failures.append(f"{name}: resume entry does not end in column 71")
    at(scr, name, 23, 1, " " * 9 + "Select desired function:")
    at(scr, name, 25, 1, " " * 9 + "WHILE MAP IS DISPLAYED:  F1 = HELP  ENTER = Main Menu")
    blank_except(scr, name, used | {23, 25})


def title_screen(path, time_line, last_mission, element_path):
    name = str(path)
    scr = rows(path)
    used = title_block(scr, name)
    used |= clock(scr, name, 9, *time_line)
    if last_mission:
        centred(scr, name, 13, "Last Mission = " + last_mission)
        used.add(13)
    centred(scr, name, 14, "2-Line Elements File = " + element_path)
    centred(scr, name, 16, "CPU Type = 80486DX or 80486SX")
    centred(scr, name, 17, "NDP Type = 80486DX or 80487SX")
    centred(scr, name, 18, "Display = VGA Color")
    for r in (20, 21):  # the maker's notice: free text, only centred
        text = scr[r - 1].strip()
        centred(scr, name, r, text)
    blank_except(scr, name, used | {14, 16, 17, 18, 20, 21})


def paths_menu(path):
    name = str(path)
    scr = rows(path)
    at(scr, name, 2, 1, "Select path or filename to set, press ENTER when done:")
    entries = [("F1", "Set 2-LINE ELEMENTS path:      [", RUN),
               ("F2", "Set TRACKING STATION filename: [", "KALVIRO.TRK"),
               ("F3", "Set MAP DATABASE FILES path:   [", RUN),
               ("F4", "Set FEATURES LABEL filename:   [", "KALVIRO.LOC"),
               ("F5", "Set TRAKSTAR path:             [", RUN),
               ("F6", "Set CITYFILE filename:         [", "KALVIRO.CTY")]
    for i, (key, label, value) in enumerate(entries):
        at(scr, name, 4 + i, 1, "  " + key + "  " + label + value + "]" + " " * 10)
    at(scr, name, 11, 1, "Enter selection or ENTER:" + " " * 20)
    blank_except(scr, name, {2, 4, 5, 6, 7, 8, 9, 11})


def tle_fields(l1, l2):
    """Decodes the ISS set by column, as the two-line format lays it out."""
    year = int(l1[18:20]) + 2000
    day = float(l1[20:32])
    epoch = datetime.datetime(year, 1, 1) + datetime.timedelta(days=day - 1)
    return {"name": "ISS (ZARYA)", "norad": l1[2:7], "setno": int(l1[64:68]),
            "epoch": l1[18:32], "epoch_dt": epoch, "rev": int(l2[63:68]),
            "lyear": 1900 + int(l1[9:11]) if int(l1[9:11]) >= 57 else 2000 + int(l1[9:11]),
            "lnum": int(l1[11:14]), "piece": l1[14:17].strip(),
            "incl": l2[8:16].strip(), "raan": l2[17:25].strip(), "ecc": l2[26:33],
            "argp": l2[34:42].strip(), "ma": l2[43:51].strip(), "mm": l2[52:63].strip()}


def accept_screen(path, l1, l2, now):
    name = str(path)
    scr = rows(path)
    f = tle_fields(l1, l2)
    ep = f["epoch_dt"]
    age = (now - ep).days
    mm = float(f["mm"])
    lines = [(" Satellite Name:", f["name"]), (" Satellite NORAD Number:", "#" + f["norad"]),
             (" Elements File:", "TLE.TXT"), (" Elements File Record#:", "1"), ("", ""),
             (" Element Set Number:", str(f["setno"])), (" Elements Epoch:", f["epoch"]),
             ("", ep.strftime("%d %b %Y @ %H:%M:%S.").upper() + f"{round(ep.microsecond / 1000):03d} UTC"),
             (" Orbit # at Epoch:", str(f["rev"])), (" Launch Year:", str(f["lyear"])),
             (" Launch Number:", str(f["lnum"])), (" Launch Piece:", f["piece"]),
             (" Inclination:", f["incl"]), (" RA of Ascend Node:", f["raan"]),
             (" Eccentricity:", "%.3fD-%02d" % (float("." + f["ecc"]) * 1e4, 4)),
             (" Arg of Perigee:", f["argp"]), (" Mean Anomaly:", f["ma"]),
             (" Mean Motion:", "%.7f" % mm),
             (" Acceleration/Drag:", "%.3fD-%02d" % (float(l1[33:43]) * 1e5, 5)),
             (" BSTAR Drag:", "%.3fD-%02d" % (float("." + l1[54:59]) * 10 ** int(l1[59:61]) * 1e5, 5))]
    for i, (label, value) in enumerate(lines):
        # texts start in column 31; numbers are printed signed from column 30,
        # so their first digit is in column 31 too
        at(scr, name, 1 + i, 1, label.ljust(30) + value)
    # the age warning sits in the column of the other warnings (45)
    at(scr, name, 9, 45, f"Epoch is {age} days old")
    at(scr, name, 22, 1, " Press ENTER to ACCEPT this satellite, OR")
    at(scr, name, 23, 1, " Press any other key to REJECT and continue searching:")
    return f


def simple(path, expected):
    name = str(path)
    scr = rows(path)
    for row, col, text in expected:
        at(scr, name, row, col, text)
    blank_except(scr, name, {r for r, _, _ in expected})


def main():
    l1, l2 = (Path("data/TLE.TXT").read_text().splitlines()[i] for i in (1, 2))
    now = datetime.datetime(2026, 12, 23, 19, 0, 0)
    fr = E2E / "first_run"
    # before the zone is set the clock follows the host's zone (the harness runs in UTC)
    title_screen(fr / "title.txt", ("12:00:00", " " + host_zone_name("UTC", 2026, 12, 23), "12:00:00",
                                    "12/23/2026", "12/23/2026"), "", RUN)
    paths_menu(fr / "paths.txt")
    main_menu(fr / "menu.txt", "12:00:00", "19:00:00", "")
    main_menu(fr / "menu-later.txt", "12:00:03", "19:00:03", "")
    sb = E2E / "select_by_number"
    head = [(1, 1, "Select NASA/NORAD 2-Line Elements File"),
            (7, 1, " 1 matching files in directory " + RUN), (9, 1, "TLE.TXT")]
    simple(sb / "list.txt", head + [
        (3, 1, "Enter 2-Line Filename  [TLE.TXT]:"),
        (4, 1, "Use ARROW KEYS, press ENTER to use the current default file"),
        (5, 1, "shown in square brackets [...], or press ESC to CANCEL.")])
    simple(sb / "prompt.txt", head + [
        (3, 1, "Enter 2-Line Filename  [TLE.TXT]:" + " " * 9 + "TLE.TXT"),
        (4, 1, "Enter Satellite Name/#nnnnn  [HST...]:"),
        (5, 1, "(Enter '*' to match any satellite name, '&' for AUTO UPDATE)")])
    accept_screen(sb / "accept.txt", l1, l2, now)
    main_menu(sb / "menu.txt", "12:00:02", "19:00:02", "ISS (ZARYA)")
    ro = E2E / "resume_option"
    title_screen(ro / "title.txt", ("12:00:00", " MST", "19:00:00", "12/23/2026", "12/23/2026"),
                 "ISS (ZARYA)", RUN + "TLE.TXT")
    main_menu(ro / "menu.txt", "12:00:02", "19:00:02", "ISS (ZARYA)")
    main_menu(E2E / "read_only" / "menu.txt", "12:00:02", "19:00:02", "ISS (ZARYA)", read_only=True)
    cs = E2E / "cancel_selection"
    main_menu(cs / "menu.txt", "12:00:00", "19:00:00", "")
    simple(cs / "no_mission.txt", [(1, 1, "No previously saved mission data is available!"),
                                   (3, 1, "Use the F2 command to enter data."),
                                   (5, 1, "Press any key to continue ...")])
    au = E2E / "automatic_update"
    newer = (au / "NEWER.TXT").read_text().splitlines()
    iss_new = next(newer[i + 1] for i, n in enumerate(newer) if n.startswith("ISS"))
    prompt = [(1, 1, "Select NASA/NORAD 2-Line Elements File"),
              (3, 1, "Using 2-Line Filename: NEWER.TXT"),
              (5, 1, "(Enter '*' to match any satellite name, '&' for AUTO UPDATE)"),
              (6, 1, "Automatic TLE updates for:")]
    simple(au / "update.txt", prompt + [
        (4, 1, "Enter Satellite Name/#nnnnn  [#25544]:    &"),
        (8, 1, "Satellite P:  Norad# 25544 " + "ISS (ZARYA)".ljust(15) + " @ " + iss_new[18:32]),
        (10, 1, "Press any key to continue ...")])
    simple(au / "update-again.txt", prompt + [
        (4, 1, "Enter Satellite Name/#nnnnn  [ISS...]:    &"),
        (8, 1, "(no updated TLEs found)"), (10, 1, "Press any key to continue ...")])
    # first starts with a host time zone: India (+5.5, its rules call it IST), New York in July
    zh = E2E / "zone_from_host"
    ist = " " + host_zone_name("Asia/Kolkata", 2026, 12, 23)
    title_screen(zh / "title.txt", ("12:00:00", ist, "06:30:00", "12/23/2026", "12/23/2026"), "", RUN)
    simple(zh / "zone.txt", [(1, 1, "Set UTC TIME ZONE OFFSET and DAYLIGHT FLAG")] + [
        (3 + i, 1, t) for i, t in enumerate([
            "KALVIRO must know the difference between your local time zone and Universal",
            "Coordinated Time (UTC), also sometimes known as Greenwich Mean Time (GMT).",
            "With this information, KALVIRO can automatically adjust launch times and",
            "dates for your local time zone. In addition, MERIDANE must know if you are",
            "now on STANDARD or DAYLIGHT (SUMMER) time."])] + [
        (9 + i, 1, t) for i, t in enumerate([
            "First, enter the difference between your STANDARD time zone and UTC in hours.",
            "Do NOT include the hour for daylight time if you are now on DAYLIGHT time;",
            "it will be entered separately. For most time zones in the United States and",
            "Canada, the entries required are:"])] + [
        (14 + i, 1, t) for i, t in enumerate([
            "  Eastern Standard Time     EST    -5.00", "  Central Standard Time     CST    -6.00",
            "  Mountain Standard Time    MST    -7.00", "  Pacific Standard Time     PST    -8.00"])] + [
        (19, 1, "Enter UTC Offset (hours) [  5.50]:      "),
        (20, 1, "Enter Daylight Flag (0=OFF, 1=ON)  [0]: ")])
    main_menu(zh / "menu.txt", "12:00:00", "06:30:00", "", zone=ist)
    main_menu(E2E / "zone_typed" / "menu.txt", "12:00:00", "17:00:00", "", zone=" EST")
    main_menu(E2E / "zone_summer" / "menu.txt", "12:00:00", "16:00:00", "", zone=" EDT", date="07/04/2026")
    # the host's zone with its rules: Berlin in winter and (the same settings file) in
    # summer, UTC+14 and UTC+5:45 without names of their own; then 5.75 typed, a fixed zone
    for folder, zone, day, dumps in [
            ("zone_host_winter", "Europe/Berlin", (2027, 1, 15), ["menu.txt"]),
            ("zone_host_summer", "Europe/Berlin", (2027, 7, 15), ["menu.txt"]),
            ("zone_kiritimati", "Pacific/Kiritimati", (2027, 7, 15), ["menu.txt"]),
            ("zone_kathmandu", "Asia/Kathmandu", (2027, 7, 15), ["menu.txt"])]:
        utc, utc_date, label = host_noon(zone, *day)
        for dump in dumps:
            main_menu(E2E / folder / dump, "12:00:00", utc, "", zone=label,
                      date="%02d/%02d/%04d" % (day[1], day[2], day[0]), utc_date=utc_date)
    utc, utc_date, _ = host_noon("Asia/Kathmandu", 2027, 7, 15)
    main_menu(E2E / "zone_kathmandu" / "menu-fixed.txt", "12:00:00", utc, "", zone=" LCL",
              date="07/15/2027", utc_date=utc_date)
    for line in failures:
        print(line)
    print("checked", "FAILED" if failures else "all OK")
    sys.exit(1 if failures else 0)


main()
