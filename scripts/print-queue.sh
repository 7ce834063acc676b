#!/usr/bin/env bash
# Starts the print scheduler and the PDF printer queue that the print tests
# print through ("kelvor-pdf": a CUPS PDF printer writing into
# /var/spool/cups-pdf/kelvor, one file per job named after the job's title),
# when they are not running yet. Needs root or sudo for what is missing.
# Exit status 0 when the queue takes jobs, 1 otherwise (the reason on
# standard error).
set -uo pipefail
queue=kelvor-pdf
out=/var/spool/cups-pdf/kelvor
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

say() { echo "print-queue.sh: $*" >&2; }

ready() {
    lpstat -h localhost:631 -p "$queue" 2>/dev/null | grep -q "enabled" &&
        lpstat -h localhost:631 -a "$queue" 2>/dev/null | grep -q "accepting"
}

if ready; then exit 0; fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then
        SUDO="sudo -n"
    else
        say "the queue $queue is not running, and starting it needs root or sudo"
        exit 1
    fi
fi
for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null || { say "$tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
done
[ -f "$ppd" ] || { say "$ppd is missing (package printer-driver-cups-pdf)"; exit 1; }

# The queue's own settings: its output folder, files named by title alone.
$SUDO mkdir -p "$out"
$SUDO chmod 1777 "$out"
printf 'Out %s\nAnonDirName %s\nLabel 0\nTitlePref 1\n' "$out" "$out" |
    $SUDO tee /etc/cups/cups-pdf-kelvor.conf >/dev/null

if ! lpstat -h localhost:631 -r 2>/dev/null | grep -q "is running"; then
    $SUDO mkdir -p /run/cups
    $SUDO cupsd || { say "cupsd did not start"; exit 1; }
    for _ in $(seq 1 100); do
        lpstat -h localhost:631 -r 2>/dev/null | grep -q "is running" && break
        sleep 0.1
    done
fi
lpstat -h localhost:631 -r 2>/dev/null | grep -q "is running" || { say "the scheduler does not answer"; exit 1; }

$SUDO lpadmin -h localhost:631 -p "$queue" -v cups-pdf:/kelvor -P "$ppd" -E 2>/dev/null ||
    $SUDO lpadmin -h localhost:631 -p "$queue" -v cups-pdf:/kelvor -P "$ppd" -E
$SUDO cupsenable -h localhost:631 "$queue" 2>/dev/null || true
$SUDO cupsaccept -h localhost:631 "$queue" 2>/dev/null || true
for _ in $(seq 1 50); do
    ready && exit 0
    sleep 0.1
done
say "the queue $queue does not take jobs"
exit 1
