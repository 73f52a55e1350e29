/*
 * Keeps the one backend pointer and the message-box caption, and passes each framework call on to
 * the backend. Ui() ends the program when no backend is set. Timers are held in a table from int
 * keys to target and id, so the backend sees only keys. FireTimer maps a key back to its target,
 * and g_inTick keeps a target's OnTimer from being entered again while it runs.
 */
#include "platform/Ui.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/UiRequest.h"

namespace tavrin {

namespace {

CUiBackend* g_backend = nullptr;
std::string g_appTitle = "Tavrin";

struct TimerEntry {
  ITimerTarget* target;
  unsigned id;
};

std::map<int, TimerEntry> g_timers;
std::map<ITimerTarget*, int> g_inTick;  // targets whose OnTimer is running
int g_nextKey = 1;

// Keys start at 1, so 0 means that no timer matches. The table is searched in full.
int FindKey(ITimerTarget* target, unsigned id) {
  for (const auto& [key, entry] : g_timers)
    if (entry.target == target && entry.id == id) return key;
  return 0;
}

}  // namespace

void SetUiBackend(CUiBackend* backend) {
  g_backend = backend;
  // Installing a backend also calls SetUiThread; clearing it with nullptr does not.
  if (backend) SetUiThread();
}
bool HasUiBackend() { return g_backend != nullptr; }

CUiBackend& Ui() {
  if (!g_backend) {
    // Only a programming error gets here: every entry point installs a backend.
    std::fputs("no user-interface backend installed\n", stderr);
    std::abort();
  }
  return *g_backend;
}

void SetAppTitle(const std::string& title) { g_appTitle = title; }
const std::string& AppTitle() { return g_appTitle; }

int AfxMessageBox(const std::string& text, unsigned type) {
  return Ui().MessageBox(text, g_appTitle, type);
}

void MessageBeep(unsigned type) { Ui().MessageBeep(type); }
void SetStatusPaneText(int pane, const std::string& text) { Ui().SetStatusText(pane, text); }
void ProcessPendingEvents() { Ui().ProcessPendingEvents(); }
void PaintWindowsNow() { Ui().PaintWindowsNow(); }
unsigned TrackPopupMenu(const std::vector<PopupMenuItem>& items) { return Ui().TrackPopupMenu(items); }
void WinHelp(unsigned context) { Ui().ShowHelp(context); }
void ExitProgram(int code) {
  Ui().ExitProgram(code);
  std::exit(code);  // a backend that returns still ends the program
}

CWaitCursor::CWaitCursor() { Ui().BeginWaitCursor(); }
CWaitCursor::~CWaitCursor() { Ui().EndWaitCursor(); }

unsigned SetTimer(ITimerTarget* target, unsigned nIDEvent, unsigned elapseMs) {
  if (!target || nIDEvent == 0) return 0;
  // Setting the same target and id again reuses its key, so the backend timer restarts instead of
  // a second one being added.
  int key = FindKey(target, nIDEvent);
  if (key == 0) {
    key = g_nextKey++;
    g_timers[key] = TimerEntry{target, nIDEvent};
  }
  Ui().StartTimer(key, elapseMs);
  return nIDEvent;
}

bool KillTimer(ITimerTarget* target, unsigned nIDEvent) {
  int key = FindKey(target, nIDEvent);
  if (key == 0) return false;
  g_timers.erase(key);
  // g_backend is tested directly instead of calling Ui(), so removing timers does not end the
  // program when no backend is installed.
  if (g_backend) g_backend->StopTimer(key);
  return true;
}

void KillAllTimers(ITimerTarget* target) {
  for (auto it = g_timers.begin(); it != g_timers.end();) {
    if (it->second.target == target) {
      if (g_backend) g_backend->StopTimer(it->first);
      it = g_timers.erase(it);
    } else {
      ++it;
    }
  }
  // This removal is why FireTimer looks the target up again instead of holding on to its entry.
  g_inTick.erase(target);
}

bool IsTimerSet(ITimerTarget* target, unsigned nIDEvent) { return FindKey(target, nIDEvent) != 0; }

void FireTimer(int key) {
  auto it = g_timers.find(key);
  if (it == g_timers.end()) return;
  // A copy, because OnTimer may erase this map element.
  TimerEntry entry = it->second;
  // operator[] inserts a zero count for a target not yet seen. A count above 0 means the tick
  // arrived during its own OnTimer and is dropped.
  if (g_inTick[entry.target] > 0) return;
  ++g_inTick[entry.target];
  entry.target->OnTimer(entry.id);
  // The target may have gone away with KillAllTimers during its own tick.
  auto running = g_inTick.find(entry.target);
  // The entry goes once the count is back to 0, so g_inTick holds only targets whose OnTimer is
  // running.
  if (running != g_inTick.end() && --running->second == 0) g_inTick.erase(running);
}

}  // namespace tavrin
