#pragma once
// The program's one memory policy. While the user works, memory freed stays
// with the process: the next picture or calculation takes it again, and a
// page new to the process costs a fault (tens of microseconds on the
// machines measured). Once a window is idle, what nothing holds goes back to
// the system, on a worker thread, without touching what the next action
// uses: the recordings of the zoom shown, the tiles of what shows, the fonts
// of the zoom shown. No thread ends for it, and the process never starts
// itself again. Huge pages are asked for only on the program's own large
// blocks (the tiles' memory, see gui/canvas/tiles.h).
#include <QRect>

#include <cstddef>
#include <functional>

namespace beb::gui {

// Set once at the top of main, before anything large is allocated (and by
// `bebtool bench`, so that what it measures is what the program does).
void MemoryPolicyStart();

// What an idle window hands back: its picture keeps what shows (its trim);
// the fonts of other zooms go, on every drawing thread with Qt's engines of
// them; the memory the allocator holds free goes back to the system, on a
// worker thread, and done runs on the calling thread afterwards with the
// milliseconds that took. Asked while the one before is still running, it
// does nothing (false): the next idle time asks again.
bool MemoryReleaseWhenIdle(const std::function<void()>& trimPicture, std::function<void(double ms)> done = {});

} // namespace beb::gui
