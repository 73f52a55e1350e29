#pragma once
// A worker thread that must show a message box or a dialog asks the
// user-interface thread to do it and waits for the answer: every backend call
// stays on that one thread. The UI thread answers waiting requests from its
// ticks (and at once when the backend installs a waker). When the window that
// started the worker closes, the waiting requests and any later ones get their
// cancel answer, so that joining the worker cannot deadlock.
#include <functional>

namespace tavrin {

// Runs ask on the UI thread and returns its result; runs it in place when
// called on the UI thread itself. nCancelAnswer (IDABORT, IDCANCEL...) is the
// answer when requests are cancelled before or while ask runs.
int AskUiThread(const std::function<int()>& ask, int nCancelAnswer);

// UI thread: runs every waiting request, oldest first.
void ServiceUiRequests();
bool HasWaitingUiRequest();

// UI thread: answers every waiting request, and every later one until
// OpenUiRequests, with its cancel answer.
void CancelUiRequests();
void OpenUiRequests();

// The calling thread becomes the UI thread; SetUiBackend calls it.
void SetUiThread();
bool IsUiThread();
// Called (on the worker's thread) after a request was queued, so that the
// backend can have ServiceUiRequests run soon; may be empty.
void SetUiRequestWaker(std::function<void()> waker);

}  // namespace tavrin
