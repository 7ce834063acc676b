#pragma once
// The program measures itself. With the environment variable BEB_AKTIONSLOG
// naming a file ("-": standard error), every user action (a key, a mouse
// press, release, move or wheel notch, a size change of the main window by
// the window system, and the opening of a plan) is written
// there as one line once the event loop is idle again (it waited, and no
// drawing followed within some tens of milliseconds: Qt paints a window
// from a timer a few milliseconds after its update was asked for):
//
//   aktion=druecken ms=41.2 bild_ms=38.0 schritt_ms=30.1 cpu_ms=160.3 rechnen_ms=0.0 rss_mb=301
//
// ms: from the event's arrival until the loop is idle, painting and the
// drawing done once idle included; bild_ms: until the plan window's first
// paint after it ("-" for none); schritt_ms: the longest single step within
// it, as long as input arriving then would have waited; cpu_ms: the process's
// processor time meanwhile, on all threads; rechnen_ms: the time of the
// plan calculations within it (the first one after opening in the opening's
// line); rss_mb: its resident memory
// after. Events that arrive before the loop is idle belong to the action
// under way. The log's first line is "protokoll ziele=auf_anfrage": on
// SIGUSR1 the places a driving script may click follow, between actions,
// one line each ("ziel name=x,y" in screen pixels), then "ziele ende";
// listing them costs no action anything. After each action, where the
// memory is, in MB:
//
//   speicher anlass=aktion rss_mb=301 heap_mb=250 belegt_mb=180 frei_mb=70 bild_mb=96 ...
//
// heap: what the allocator holds of the system (all threads' arenas and
// its own mappings), belegt: of that in use, frei: free but kept;
// seitenfehler: the process's page faults so far; then the
// window's own caches by name (Speicher). The same line with
// anlass=freigabe (or faeden) and ms= follows when the idle window gave
// memory back (or ended its drawing threads), and how long that took.
#include <QPoint>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QApplication;
class QObject;

namespace beb::gui::aktionslog {

// Starts the log when the variable is set; nothing otherwise.
void Einrichten(QApplication& app);
bool An();
// An action the program starts itself (the opening of a plan): it ends once
// the plan window has painted and the loop is idle.
void Beginn(const char* art);
// The plan window painted.
void Gemalt();
// Work the window does once idle (the rest of a picture): while any says
// true, the loop is not idle yet. And the places a script may click, each
// with its name. Both live as long as owner.
void Beschaeftigt(QObject* owner, std::function<bool()> f);
void Ziele(QObject* owner, std::function<std::vector<std::pair<QString, QPoint>>()> f);
// What owner's caches hold, for the memory line: values by name (the name
// says the unit, e.g. "bild_mb").
void Speicher(QObject* owner, std::function<std::vector<std::pair<const char*, double>>()> f);
// Writes the memory line now, for what the program did by itself in ms.
void SpeicherZeile(const char* anlass, double ms);

} // namespace beb::gui::aktionslog
