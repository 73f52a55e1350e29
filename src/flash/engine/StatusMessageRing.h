#pragma once
// The status lines and run words of a flash run, process-wide: the run's worker
// writes them, the Programming Status window's tick reads them. The ring has one
// writer and one reader; a line is stored before the write index that publishes
// it moves, and a writer that finds the ring full waits for the reader, so no
// line is ever lost or overwritten.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace tavrin {

inline constexpr int kStatusRingSlots = 1024;

extern std::array<std::string, kStatusRingSlots> g_arrStatusMessages;
extern std::atomic<int> g_nStatusMsgWrite;
extern std::atomic<int> g_nStatusMsgRead;

// The run words; g_bFlashAbort lives with the engine's bus cycles.
extern std::atomic<int> g_bFlashRunDone;
extern std::atomic<int> g_bEraseOk;
extern std::atomic<int> g_bEraseFailed;
extern std::atomic<int> g_bProgramOk;
extern std::atomic<int> g_bProgramFailed;
extern std::atomic<int> g_bVerifyOk;
extern std::atomic<int> g_bVerifyFailed;
extern std::atomic<int> g_nErasePercent;
extern std::atomic<int> g_nProgramPercent;
extern std::atomic<int> g_nVerifyPercent;

// Worker only. Waits while 1023 lines are unread, unless lines are being discarded.
void PushStatusMessage(std::string strLine);
// A number as the status lines show it: lower-case hex, no prefix, no leading zeros.
std::string StatusHex(std::uint64_t nValue);
// A section header: a blank line, the title between two lines of 90 dashes.
void PushStatusHeader(const std::string& strTitle);
// Reader only, and only while the ring is not empty.
std::string PopStatusMessage();
bool IsStatusRingEmpty();

// Before a worker exists: both indices and every run word to 0, lines discarded
// no more. Lines left in the slots are never shown.
void ResetStatusRingForRun();
// While set, a push drops its line instead of waiting for room: a closing view
// sets it, since nobody reads the ring any more and the worker must end.
void DiscardStatusMessages(bool bDiscard);

}  // namespace tavrin
