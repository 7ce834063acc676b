#!/usr/bin/env python3
"""The bench of the window's paths: drives the real program on a virtual
display with real input events and prints min and median per row, cold (the
first time in a new process) and warm (later times in the same process).

The program measures itself (BEB_AKTIONSLOG, see src/gui/services/aktionslog.h):
each action's time from the event's arrival until the event loop is idle,
painting and the drawing done once idle included. Run through
scripts/messen.sh, which installs what it needs, builds and generates the
plans; this file is its driver:

    python3 scripts/messen.py [--laeufe N] [--plaene DIR] [PLAN ...]

With --lauf PLAN LOG it drives one process on the display it finds (the
outer call starts each run under xvfb-run). With --vorher KELVOR each run
drives that build too, in turn with this one, and the tables show both row
by row.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# BEB_KELVOR names another build of the program (to compare two versions).
KELVOR = os.environ.get("BEB_KELVOR") or os.path.join(ROOT, "build", "release", "src", "gui", "kelvor")
BEBTOOL = os.path.join(ROOT, "build", "release", "tools", "bebtool", "bebtool")
SCREEN = "1600x1000x24"
# How long the driver leaves the window idle before the first action after
# a pause (--pause): longer than the window waits before it gives memory back.
PAUSE_S = 30

# The generated plans: name, bebtool gen arguments after the file name.
PLAENE = [
    ("VERTEILT.beb", ["1000", "10", "verteilt"]),
    ("VERTEILT0.beb", ["1000", "10", "verteilt", "schriftfeld0"]),
    ("MEHRLEITER.beb", ["100", "10", "mehrleiter"]),
    # A TV's number holds four digits: 9999 is the largest plan whose TVs
    # each have their own (at 10,000 two bear "1000", and the reader's note
    # on it is a box the run would wait behind).
    ("GROSS.beb", ["9999", "10", "verteilt"]),
]


# Its settings: new windows get the keys, a left press focuses; no other
# bindings, so that Alt with a drag reaches the program (openbox's own moves
# the window).
OPENBOX = """<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <keyboard></keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/></mousebind>
    </context>
  </mouse>
</openbox_config>
"""


def xdo(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


class Lauf:
    """One process of the program, driven through its log."""

    def __init__(self, plan, log, home, pause_s=PAUSE_S):
        self.log = log
        self.pause_s = pause_s
        self.gelesen = 0
        self.zeilen = []
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)  # the real window system, not offscreen
        env["BEB_AKTIONSLOG"] = log
        env["HOME"] = home
        env["XDG_DATA_HOME"] = os.path.join(home, "daten")
        env["XDG_CONFIG_HOME"] = os.path.join(home, "einstellungen")
        self.proc = subprocess.Popen([KELVOR, plan], env=env, cwd=home,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.ergebnisse = []  # (row, fields)
        self.rss = 0  # resident memory after the last action, MB
        self.speicher_nach_zoomen = None
        self.speicher_in_ruhe = None
        self.maus = None  # where the driver put the pointer last

    def rss_jetzt(self):
        """The process's resident memory now, MB."""
        with open("/proc/%d/status" % self.proc.pid, encoding="utf-8") as f:
            for zeile in f:
                if zeile.startswith("VmRSS:"):
                    return int(zeile.split()[1]) // 1024
        return 0

    def neue(self):
        if not os.path.exists(self.log):
            return
        with open(self.log, encoding="utf-8") as f:
            text = f.read()
        # A line still being written counts once it is whole.
        self.zeilen = text[:text.rfind("\n") + 1].splitlines()

    def aktionen(self):
        return [(i, z) for i, z in enumerate(self.zeilen) if z.startswith("aktion=")]

    def warten(self, art, ab, zeit=180):
        """The first action line of this kind after line ab."""
        ende = time.time() + zeit
        while time.time() < ende:
            self.neue()
            for i, z in self.aktionen():
                if i >= ab and felder(z)["aktion"].startswith(art):
                    return i, felder(z)
            if self.proc.poll() is not None:
                raise RuntimeError("das Programm endete")
            time.sleep(0.02)
        raise RuntimeError("keine Aktion " + art)

    def ziele(self):
        self.neue()
        if "protokoll ziele=auf_anfrage" in self.zeilen[:1]:
            return self.ziele_anfragen()
        # An older build lists the places after each action's line; a block
        # written in parts (the log's buffer full) is waited for until its
        # zoom shows.
        ende = time.time() + 5
        while True:
            self.neue()
            z = {}
            for zeile in self.zeilen:
                if zeile.startswith("aktion="):
                    z = {}  # the places after the last action only
                elif zeile.startswith("ziel "):
                    name, xy = zeile[5:].split("=")
                    x, y = xy.split(",")
                    z[name] = (int(x), int(y))
            if "zoom" in z or time.time() > ende:
                return z
            time.sleep(0.05)

    def ziele_anfragen(self):
        """Asks the program for the places (SIGUSR1) between actions, so that
        listing them costs no action anything."""
        ab = len(self.zeilen)
        self.proc.send_signal(signal.SIGUSR1)
        ende = time.time() + 30
        while time.time() < ende:
            self.neue()
            z = {}
            for zeile in self.zeilen[ab:]:
                if zeile.startswith("ziel "):
                    name, xy = zeile[5:].split("=")
                    x, y = xy.split(",")
                    z[name] = (int(x), int(y))
                elif zeile == "ziele ende":
                    return z
            time.sleep(0.02)
        raise RuntimeError("keine Ziele")

    def tun(self, reihe, art, *befehle, zeit=180):
        """Sends the input, waits for its action and keeps it as reihe."""
        self.neue()
        ab = len(self.zeilen)
        for b in befehle:
            b()
        i, f = self.warten(art, ab, zeit)
        self.rss = int(f["rss_mb"])
        if reihe:
            self.ergebnisse.append((reihe, f))
        # The lines after it (targets) come with the same write.
        time.sleep(0.05)
        return f

    def ende(self):
        self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()


def felder(zeile):
    f = {}
    teile = zeile.split(" ")
    # "aktion=taste Esc ..." : the kind may hold a blank.
    art = []
    for t in teile:
        if "=" in t:
            k, v = t.split("=", 1)
            f[k] = v
            if k == "aktion":
                art = [v]
        elif art:
            art.append(t)
    f["aktion"] = " ".join(art) if art else f.get("aktion", "")
    return f


def bewegen(lauf, wo):
    """Moves the mouse and waits for the move's action to end, so that the
    next input starts an action of its own."""
    if lauf.maus == tuple(wo):
        return  # already there: no event
    lauf.neue()
    ab = len(lauf.zeilen)
    xdo("mousemove", *wo)
    lauf.maus = tuple(wo)
    try:
        lauf.warten("bewegen", ab, zeit=5)
    except RuntimeError:
        pass


def klick(lauf, reihe, wo, knopf=1):
    """A press and a release, each awaited; the release is the row."""
    bewegen(lauf, wo)
    lauf.tun(None, "druecken", lambda: xdo("mousedown", knopf))
    return lauf.tun(reihe, "loslassen", lambda: xdo("mouseup", knopf))


def waehlen(lauf, k, reihe=None):
    """Clicks the k-th button of the overlap chooser the last action opened."""
    time.sleep(0.3)
    knopf = lauf.ziele()["wahl%d" % k]
    bewegen(lauf, knopf)
    lauf.tun(None, "druecken links", lambda: xdo("mousedown", 1))
    return lauf.tun(reihe, "loslassen links", lambda: xdo("mouseup", 1))


def element_ziel(lauf, reihe, art):
    """Where the element lies and its button in the overlap chooser (k, n),
    or None: on a large plan the program may give up looking for a free
    place, and the row is left out."""
    z = lauf.ziele()
    if art + "wahl" not in z:
        print("%s: kein Ziel %s" % (reihe, art), file=sys.stderr)
        return None
    return z[art], z[art + "wahl"]


def dialog(lauf, reihe, art, taste):
    """Opens the element's dialog with a right press (where other elements
    lie there too, through the overlap chooser: then opening is timed from
    the choice) and leaves it with the key."""
    ziel = element_ziel(lauf, reihe, art)
    if ziel is None:
        return
    wo, (k, n) = ziel
    bewegen(lauf, wo)
    if n == 1:
        lauf.tun(reihe + "_oeffnen", "druecken rechts", lambda: xdo("mousedown", 3))
        xdo("mouseup", 3)
    else:
        lauf.tun("auswahl_oeffnen", "druecken rechts", lambda: xdo("mousedown", 3))
        xdo("mouseup", 3)
        waehlen(lauf, k, reihe + "_oeffnen")
    time.sleep(0.3)
    lauf.tun(reihe + "_" + taste.lower(), "taste", lambda: xdo("key", taste))


def rollen(lauf, wo, reihe, n):
    """n wheel notches down over the plan, then n back up."""
    bewegen(lauf, wo)
    for knopf in (5, 4):
        for _ in range(n):
            lauf.tun(reihe, "rad", lambda: xdo("click", knopf))


def runde(lauf, nur_dialoge=False, nur_ziehen=False, nur_zoom=False):
    z = lauf.ziele()
    if "flaeche" in z and not nur_dialoge and not nur_ziehen and not nur_zoom:
        rollen(lauf, z["flaeche"], "rad", 4)
    if nur_zoom:
        pass
    elif "tv" in lauf.ziele() and not nur_ziehen:
        dialog(lauf, "tv_dialog", "tv", "Escape")
        dialog(lauf, "tv_dialog", "tv", "Return")
    if "signal" in lauf.ziele() and not nur_ziehen and not nur_zoom:
        dialog(lauf, "signal_dialog", "signal", "Escape")
        dialog(lauf, "signal_dialog", "signal", "Return")
    if nur_dialoge:
        dialog_nach_pause(lauf)
        return
    if "tv" in lauf.ziele() and not nur_zoom:
        ziehen(lauf, "tv", "ziehen")
    if nur_ziehen:
        if "signal" in lauf.ziele():
            ziehen(lauf, "signal", "signal_ziehen")
        for art in ("tv", "signal"):
            if art in lauf.ziele():
                # Marked and unmarked again.
                for _ in range(2):
                    markieren(lauf, art, "klick_" + art)
        return
    z = lauf.ziele()
    if "zoomplus" not in z:
        raise RuntimeError("keine Knöpfe im Protokoll")
    klick(lauf, "zoom_schritt", z["zoomplus"])
    klick(lauf, "zoom_schritt", z["zoomplus"])
    klick(lauf, "zoom_zurueck", z["zoomminus"])
    klick(lauf, "zoom_zurueck", z["zoomminus"])
    klick(lauf, "blatt_zoom1", z["zoomeins"])
    # Up to zoom 5, a notch at a time (1.1 … 1.4, 2, …), then scrolling there;
    # the last step's final picture is the largest a zoom step waits for.
    zoom_auf(lauf, 50, "zoom_schritt_hin", "zoom_endbild_5")
    z = lauf.ziele()
    if "flaeche" in z:
        rollen(lauf, z["flaeche"], "rollen_zoom5", 8)
    zoom_auf(lauf, 30, "zoom_schritt_zurueck")
    lauf.speicher_nach_zoomen = lauf.rss
    fenstergroesse(lauf)
    if lauf.pause_s > 0:
        # Idle a while, the window gives memory back; the zoom step after it
        # pays for whatever that gave away.
        z = lauf.ziele()
        time.sleep(lauf.pause_s)
        lauf.speicher_in_ruhe = lauf.rss_jetzt()
        klick(lauf, "zoom_nach_pause", z["zoomplus"])
        klick(lauf, None, z["zoomminus"])
        dialog_nach_pause(lauf)


def dialog_nach_pause(lauf):
    """The TV dialog opened after the window has given memory back: it
    pays for whatever that gave away."""
    if lauf.pause_s > 0 and "tv" in lauf.ziele():
        time.sleep(lauf.pause_s)
        dialog(lauf, "tv_dialog_nach_pause", "tv", "Escape")


def fenstergroesse(lauf):
    """The main window made smaller, then maximised as a user does it
    (through the window manager), each to its final picture. The window
    opens maximised, and a maximised window keeps its size: it is made
    normal first, untimed. A build whose log books no size change leaves
    both rows out."""
    fenster = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()
    if not fenster:
        return
    def wm(zustand):
        return lambda: subprocess.run(["wmctrl", "-i", "-r", fenster, "-b", zustand + ",maximized_vert,maximized_horz"],
                                      check=True)
    try:
        lauf.tun(None, "groesse", wm("remove"), zeit=10)
    except RuntimeError:
        pass  # its normal size is the screen's: no change
    time.sleep(0.3)
    for reihe, befehl in (("fenster_kleiner", lambda: xdo("windowsize", fenster, 1000, 700)),
                          ("fenster_maximieren", wm("add"))):
        try:
            lauf.tun(reihe, "groesse", befehl, zeit=20)
        except RuntimeError:
            print("%s: keine Aktion (Build ohne Größenzeilen)" % reihe, file=sys.stderr)
            return
        time.sleep(0.3)


def ziehen(lauf, art, reihe):
    """A drag with Alt: press, a move, the drop; and back. Where other
    elements lie too, an Alt press first chooses the element in the overlap
    chooser, and the next press drags it."""
    for dx, dy in ((30, 15), (-30, -15)):
        ziel = element_ziel(lauf, reihe, art)
        if ziel is None:
            return
        wo, (k, n) = ziel
        if n > 1:
            bewegen(lauf, wo)
            alt_druecken(lauf)
            lauf.tun(None, "druecken links", lambda: xdo("mousedown", 1))
            xdo("mouseup", 1)
            xdo("keyup", "alt")
            waehlen(lauf, k)
            time.sleep(0.3)
        bewegen(lauf, wo)
        alt_druecken(lauf)
        lauf.tun(reihe + "_druecken", "druecken links", lambda: xdo("mousedown", 1))
        lauf.tun(reihe + "_bewegen", "ziehen", lambda: xdo("mousemove_relative", "--", dx, dy))
        lauf.maus = None
        lauf.tun(reihe + "_loslassen", "loslassen links", lambda: xdo("mouseup", 1))
        xdo("keyup", "alt")


def alt_druecken(lauf):
    """Alt down, and its action over before the press: a press arriving while
    the window is still busy with the key (on a large plan, listing the
    places takes a while) belongs to the key's action and is not timed."""
    lauf.tun(None, "taste", lambda: xdo("keydown", "alt"))


def markieren(lauf, art, reihe):
    """A left click on the element marks it or takes its mark (where other
    elements lie too, through the overlap chooser: then the choice is timed)."""
    ziel = element_ziel(lauf, reihe, art)
    if ziel is None:
        return
    wo, (k, n) = ziel
    bewegen(lauf, wo)
    if n == 1:
        lauf.tun(reihe, "druecken links", lambda: xdo("mousedown", 1))
        lauf.tun(None, "loslassen links", lambda: xdo("mouseup", 1))
    else:
        lauf.tun(None, "druecken links", lambda: xdo("mousedown", 1))
        xdo("mouseup", 1)
        waehlen(lauf, k, reihe)
    time.sleep(0.3)


def zoom_auf(lauf, zehntel, reihe, letzte=None):
    """Clicks the zoom buttons until the window's zoom is zehntel / 10; the
    step that reaches it is row letzte too."""
    for _ in range(60):
        z = lauf.ziele()
        jetzt = z["zoom"][0]
        if jetzt == zehntel:
            if letzte and lauf.ergebnisse and lauf.ergebnisse[-1][0] == reihe:
                lauf.ergebnisse.append((letzte, lauf.ergebnisse[-1][1]))
            return
        klick(lauf, reihe, z["zoomplus"] if jetzt < zehntel else z["zoomminus"])
    raise RuntimeError("Zoom %s nicht erreicht" % (zehntel / 10))


def fensterverwalter(home):
    """A window manager on the display, as on a desktop: the program's main
    window opens maximised (without one it keeps its first size) and a
    dialog gets the keys."""
    env = dict(os.environ, HOME=home)
    rc = os.path.join(home, "openbox.xml")
    with open(rc, "w", encoding="utf-8") as f:
        f.write(OPENBOX)
    wm = subprocess.Popen(["openbox", "--sm-disable", "--config-file", rc], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
    time.sleep(1)
    return wm


def vorlauf(plan, home):
    """A first start in the runs' home: the once-per-user notices are
    answered there, so that no run waits for them."""
    log = os.path.join(home, "vorlauf.log")
    wm = fensterverwalter(home)
    lauf = Lauf(plan, log, home)
    try:
        ende = time.time() + 60
        while time.time() < ende:
            lauf.neue()
            if any(z.startswith("aktion=oeffnen") for z in lauf.zeilen):
                break
            time.sleep(1)
            xdo("key", "Return")
    finally:
        lauf.ende()
        wm.kill()


def innen(plan, log, ergebnis, home, nur_dialoge=False, protokolle=None, nur_ziehen=False, nur_oeffnen=False,
          nur_zoom=False, pause_s=PAUSE_S):
    wm = fensterverwalter(home)
    lauf = Lauf(plan, log, home)
    try:
        _, f = lauf.warten("oeffnen", 0, zeit=600)
        lauf.ergebnisse.append(("oeffnen", f))
        lauf.rss = int(f["rss_mb"])
        time.sleep(0.5)
        for k in range(0 if nur_oeffnen else 2):
            # One pause per process: its first action after it is the row.
            lauf.pause_s = pause_s if k == 1 else 0
            runde(lauf, nur_dialoge, nur_ziehen, nur_zoom)
    except Exception as e:  # the rows measured so far still count
        print("Lauf abgebrochen: %s" % e, file=sys.stderr)
    finally:
        lauf.ende()
        wm.kill()
    with open(ergebnis, "w", encoding="utf-8") as out:
        for reihe, f in lauf.ergebnisse:
            out.write("%s %s %s %s %s %s %s\n" % (reihe, f["ms"], f["bild_ms"], f["schritt_ms"], f["cpu_ms"],
                                                   f["rss_mb"], f.get("rechnen_ms", "0")))
        if lauf.speicher_nach_zoomen is not None:
            out.write("speicher_nach_zoomen 0 - 0 0 %d 0\n" % lauf.speicher_nach_zoomen)
        if lauf.speicher_in_ruhe is not None:
            out.write("speicher_in_ruhe 0 - 0 0 %d 0\n" % lauf.speicher_in_ruhe)
    if protokolle:
        os.makedirs(protokolle, exist_ok=True)
        shutil.copy(log, os.path.join(protokolle, "%s-%d.log" % (os.path.basename(plan), os.getpid())))


def mitte(werte):
    return statistics.median(werte) if werte else float("nan")


def spalten(werte):
    """A row's figures: min / median cold and warm, the first paint, the
    longest step, the processor time, the calculation's share."""
    def mm(v):
        return "%.0f / %.0f" % (min(v), mitte(v)) if v else "-"
    kalt = [w[1] for w in werte if w[0]]
    warm = [w[1] for w in werte if not w[0]]
    bild = [w[2] for w in werte if w[0] and w[2] is not None]
    schritt = [w[3] for w in werte]
    cpu = [w[4] for w in werte if not w[0]] or [w[4] for w in werte]
    rk = [w[6] for w in werte if w[0]]
    rw = [w[6] for w in werte if not w[0]]
    return (mm(kalt), mm(warm), "%.0f" % mitte(bild) if bild else "-", "%.0f" % max(schritt) if schritt else "-",
            "%.0f" % mitte(cpu) if cpu else "-", "%.0f / %.0f" % (mitte(rk) if rk else 0, mitte(rw) if rw else 0))


def tabelle(titel, kopf, zeilen, markdown):
    if markdown:
        print("\n%s\n" % titel)
        print("| " + " | ".join(kopf) + " |")
        print("|" + "---|" * len(kopf))
        for z in zeilen:
            print("| " + " | ".join(z) + " |")
        return
    print("\n" + titel)
    breiten = [max(len(str(z[i])) for z in [kopf] + zeilen) for i in range(len(kopf))]
    for z in [kopf] + zeilen:
        print("  ".join(str(t).ljust(b) for t, b in zip(z, breiten)))


def speicherzeilen(speicher, breite):
    return [(reihe, "%d MB (min %d, max %d)" % (mitte(mb), min(mb), max(mb))) + ("",) * (breite - 2)
            for reihe, mb in speicher.items()]


def ausgeben(name, laeufe, reihen, speicher, markdown):
    kopf = ("Reihe", "kalt ms", "warm ms", "Bild kalt", "längster Schritt", "CPU", "Rechnen kalt / warm")
    zeilen = [(reihe,) + spalten(werte) for reihe, werte in reihen.items()]
    tabelle("%s (%d Läufe; ms, min / Median)" % (name, laeufe), kopf, zeilen + speicherzeilen(speicher, len(kopf)),
            markdown)


def vergleichen(name, laeufe, jetzt, vorher, markdown):
    """Both builds row by row: min / median cold and warm, the processor time
    (median) of each."""
    kopf = ("Reihe", "kalt vorher", "kalt jetzt", "warm vorher", "warm jetzt", "CPU vorher", "CPU jetzt")
    zeilen = []
    for reihe in list(jetzt[0]) + [r for r in vorher[0] if r not in jetzt[0]]:
        v = spalten(vorher[0].get(reihe, []))
        j = spalten(jetzt[0].get(reihe, []))
        zeilen.append((reihe, v[0], j[0], v[1], j[1], v[4], j[4]))
    for reihe in list(jetzt[1]) + [r for r in vorher[1] if r not in jetzt[1]]:
        def mb(s):
            w = s.get(reihe)
            return "%d MB" % mitte(w) if w else "-"
        zeilen.append((reihe, mb(vorher[1]), mb(jetzt[1]), "", "", "", ""))
    tabelle("%s (%d Läufe je Build; ms, min / Median)" % (name, laeufe), kopf, zeilen, markdown)


def laufen(plan, kelvor, home, args, reihen, speicher):
    """One process of the build kelvor over the plan; its rows into reihen
    and speicher."""
    with tempfile.TemporaryDirectory() as tmp:
        log = os.path.join(tmp, "aktionen.log")
        erg = os.path.join(tmp, "ergebnis.txt")
        r = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 " + SCREEN, sys.executable,
                            os.path.abspath(__file__), "--lauf", plan, log, erg, home,
                            "--pause", str(args.pause)] +
                           (["--nur-dialoge"] if args.nur_dialoge else []) +
                           (["--protokolle", args.protokolle] if args.protokolle else []) +
                           (["--nur-ziehen"] if args.nur_ziehen else []) +
                           (["--nur-oeffnen"] if args.nur_oeffnen else []) +
                           (["--nur-zoom"] if args.nur_zoom else []),
                           env=dict(os.environ, BEB_KELVOR=kelvor))
        if r.returncode != 0 or not os.path.exists(erg):
            print("Lauf von %s über %s misslang" % (kelvor, plan), file=sys.stderr)
            return
        gesehen = set()
        for zeile in open(erg, encoding="utf-8"):
            reihe, ms, bild, schritt, cpu, rss, rechnen = zeile.split()
            if reihe.startswith("speicher_"):
                speicher.setdefault(reihe, []).append(int(rss))
                continue
            if reihe == "oeffnen":
                speicher.setdefault("speicher_nach_oeffnen", []).append(int(rss))
            kalt = reihe not in gesehen
            gesehen.add(reihe)
            reihen.setdefault(reihe, []).append(
                (kalt, float(ms), None if bild == "-" else float(bild), float(schritt), float(cpu),
                 int(rss), float(rechnen)))


def aussen(args):
    plaene = [os.path.abspath(p) for p in args.plan] or [os.path.join(args.plaene, p[0]) for p in PLAENE]
    home = tempfile.mkdtemp(prefix="messen-")
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 " + SCREEN, sys.executable, os.path.abspath(__file__),
                    "--vorlauf", plaene[0], home], env=dict(os.environ, BEB_KELVOR=KELVOR))
    for plan in plaene:
        jetzt = ({}, {})  # row -> [(cold?, ms, bild, schritt, cpu, rss, rechnen)]; memory row -> [MB per run]
        vorher = ({}, {})
        for _ in range(args.laeufe):
            # In turn, so that both builds see the same load.
            if args.vorher:
                laufen(plan, args.vorher, home, args, *vorher)
            laufen(plan, KELVOR, home, args, *jetzt)
        if args.vorher:
            vergleichen(os.path.basename(plan), args.laeufe, jetzt, vorher, args.markdown)
        else:
            ausgeben(os.path.basename(plan), args.laeufe, jetzt[0], jetzt[1], args.markdown)
    shutil.rmtree(home, ignore_errors=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--laeufe", type=int, default=5, help="Prozesse je Plan (kalt: je einer)")
    p.add_argument("--plaene", default=os.path.join(ROOT, "build", "release", "messplaene"), type=os.path.abspath,
                   help="Ordner der erzeugten Pläne")
    p.add_argument("--lauf", nargs=4, metavar=("PLAN", "LOG", "ERGEBNIS", "HOME"), help=argparse.SUPPRESS)
    p.add_argument("--vorlauf", nargs=2, metavar=("PLAN", "HOME"), help=argparse.SUPPRESS)
    p.add_argument("--markdown", action="store_true", help="die Tabellen als Markdown")
    p.add_argument("--nur-dialoge", action="store_true", help="nur die Dialoge (ohne Rad, Ziehen und Zoom)")
    p.add_argument("--nur-ziehen", action="store_true",
                   help="nur Ziehen (TV, Signal) und Klicks, die markieren")
    p.add_argument("--nur-zoom", action="store_true", help="nur das Zoomen (ohne Rad, Dialoge und Ziehen)")
    p.add_argument("--nur-oeffnen", action="store_true", help="nur das Öffnen (je Lauf ein Prozess)")
    p.add_argument("--pause", type=float, default=PAUSE_S,
                   help="Sekunden Ruhe vor der ersten Aktion nach einer Pause (0: keine)")
    p.add_argument("--vorher", type=os.path.abspath,
                   help="ein anderer Build des Programms, im Wechsel mit diesem gemessen und Reihe für Reihe daneben")
    p.add_argument("--erzeugen", action="store_true", help="die Pläne erzeugen (bebtool gen) und enden")
    p.add_argument("--protokolle", type=os.path.abspath,
                   help="Ordner, in den die Protokolle der Läufe kopiert werden (mit dem Speicher nach jeder Aktion)")
    p.add_argument("plan", nargs="*", help="Pläne statt der erzeugten")
    args = p.parse_args()
    if args.lauf:
        innen(*args.lauf, nur_dialoge=args.nur_dialoge, protokolle=args.protokolle, nur_ziehen=args.nur_ziehen,
              nur_oeffnen=args.nur_oeffnen, nur_zoom=args.nur_zoom, pause_s=args.pause)
        return
    if args.vorlauf:
        vorlauf(*args.vorlauf)
        return
    if args.erzeugen:
        os.makedirs(args.plaene, exist_ok=True)
        for name, gen in PLAENE:
            subprocess.run([BEBTOOL, "gen", gen[0], gen[1], os.path.join(args.plaene, name), *gen[2:]], check=True,
                           stdout=subprocess.DEVNULL)
        return
    aussen(args)


if __name__ == "__main__":
    main()
