/*
 * Holds the ring's slots, its two indices and the run words, and the wait that lets a full ring
 * hold a line back instead of dropping it. The worker's push stores a line in the slot at the
 * write index, then publishes it by moving that index with release order. The reader's pop copies
 * the slot at the read index and moves that index under the room mutex, then wakes a waiting
 * writer. Discarding is set through the same mutex and releases any writer that is waiting for
 * room.
 */
#include "flash/engine/StatusMessageRing.h"

#include <cstdio>

#include <condition_variable>
#include <mutex>

#include "flash/engine/FlashEngine.h"

namespace tavrin {

std::array<std::string, kStatusRingSlots> g_arrStatusMessages;
std::atomic<int> g_nStatusMsgWrite{0};
std::atomic<int> g_nStatusMsgRead{0};

std::atomic<int> g_bFlashRunDone{0};
std::atomic<int> g_bEraseOk{0};
std::atomic<int> g_bEraseFailed{0};
std::atomic<int> g_bProgramOk{0};
std::atomic<int> g_bProgramFailed{0};
std::atomic<int> g_bVerifyOk{0};
std::atomic<int> g_bVerifyFailed{0};
std::atomic<int> g_nErasePercent{0};
std::atomic<int> g_nProgramPercent{0};
std::atomic<int> g_nVerifyPercent{0};

namespace {

std::mutex g_roomMutex;
std::condition_variable g_room;
std::atomic<bool> g_bDiscard{false};

// Wraps 1023 back to 0, so both indices stay in 0..1023.
int NextSlot(int n) { return n + 1 == kStatusRingSlots ? 0 : n + 1; }

}  // namespace

std::string StatusHex(std::uint64_t nValue) {
  char sz[24];
  std::snprintf(sz, sizeof sz, "%llx", static_cast<unsigned long long>(nValue));
  return sz;
}

void PushStatusHeader(const std::string& strTitle) {
  const std::string strDashes(90, '-');
  PushStatusMessage(" ");
  PushStatusMessage(strDashes);
  PushStatusMessage(strTitle);
  PushStatusMessage(strDashes);
}

void PushStatusMessage(std::string strLine) {
  const int nWrite = g_nStatusMsgWrite.load(std::memory_order_relaxed);
  const int nNext = NextSlot(nWrite);
  // The ring is full when the next write slot is the read slot. With the write index at 1023 and
  // the read index at 0, the next slot is 0, so at most 1023 lines are ever unread.
  if (nNext == g_nStatusMsgRead.load(std::memory_order_acquire)) {
    // Full: one more line would make the ring look empty.
    std::unique_lock<std::mutex> lock(g_roomMutex);
    g_room.wait(lock, [nNext] { return g_bDiscard || nNext != g_nStatusMsgRead.load(std::memory_order_acquire); });
    // The line is dropped and the write index stays where it was, so the reader sees no new line.
    if (g_bDiscard) return;
  }
  g_arrStatusMessages[static_cast<std::size_t>(nWrite)] = std::move(strLine);
  g_nStatusMsgWrite.store(nNext, std::memory_order_release);
}

std::string PopStatusMessage() {
  const int nRead = g_nStatusMsgRead.load(std::memory_order_relaxed);
  // The line is copied; the slot keeps its text until a later push overwrites it.
  std::string strLine = g_arrStatusMessages[static_cast<std::size_t>(nRead)];
  {
    // Under the lock, so that a writer about to wait cannot miss the room made.
    std::lock_guard<std::mutex> lock(g_roomMutex);
    g_nStatusMsgRead.store(NextSlot(nRead), std::memory_order_release);
  }
  g_room.notify_one();
  return strLine;
}

bool IsStatusRingEmpty() {
  // Equal indices mean empty, which is why a full ring keeps one slot free.
  return g_nStatusMsgWrite.load(std::memory_order_acquire) == g_nStatusMsgRead.load(std::memory_order_relaxed);
}

void ResetStatusRingForRun() {
  g_nStatusMsgWrite = 0;
  g_nStatusMsgRead = 0;
  for (std::atomic<int>* pWord : {&g_bFlashRunDone, &g_bFlashAbort, &g_bEraseOk, &g_bEraseFailed, &g_bProgramOk,
                                  &g_bProgramFailed, &g_bVerifyOk, &g_bVerifyFailed, &g_nErasePercent,
                                  &g_nProgramPercent, &g_nVerifyPercent})
    *pWord = 0;
  // Any writer still waiting from an earlier run is released here before discarding is cleared.
  DiscardStatusMessages(false);
}

void DiscardStatusMessages(bool bDiscard) {
  {
    std::lock_guard<std::mutex> lock(g_roomMutex);
    g_bDiscard = bDiscard;
  }
  g_room.notify_all();
}

}  // namespace tavrin
