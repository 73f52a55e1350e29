/*
 * A process-wide queue, guarded by one mutex, carries callables from worker threads to the thread
 * that SetUiThread recorded. AskUiThread puts a shared request in both the waiting deque and the
 * cancel list, calls the waker outside the lock, then blocks on one condition variable until
 * bDone. ServiceUiRequests pops each request, runs it unlocked, and stores its answer unless a
 * cancel got there first. CancelUiRequests answers everything pending and turns later asks away
 * until OpenUiRequests. SetUiThread must run before the UI thread asks anything, or that thread
 * would queue a request and wait for itself.
 */
#include "platform/UiRequest.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace tavrin {

namespace {

// nAnswer is valid only once bDone is set; both are written under the queue mutex.
struct Request {
  std::function<int()> ask;
  int nAnswer = 0;
  bool bDone = false;
};

// uiThread starts as a default std::thread::id, which matches no running thread.
struct RequestQueue {
  std::mutex mutex;
  std::condition_variable answered;
  std::deque<std::shared_ptr<Request>> waiting;
  bool bCancelled = false;
  std::thread::id uiThread;
  std::function<void()> waker;
};

// Every request not answered yet, also the one whose dialog is open, with its
// cancel answer. Shared pointers: a cancelled worker may return and drop its
// request while the UI thread is still inside that request's dialog.
struct Pending {
  std::shared_ptr<Request> pRequest;
  int nCancelAnswer;
};

RequestQueue& Queue() {
  static RequestQueue queue;
  return queue;
}

// Guarded by the queue mutex like the queue's own fields.
std::deque<Pending>& Cancels() {
  static std::deque<Pending> cancels;
  return cancels;
}

}  // namespace

void SetUiThread() {
  RequestQueue& q = Queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.uiThread = std::this_thread::get_id();
}

bool IsUiThread() {
  RequestQueue& q = Queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  return q.uiThread == std::this_thread::get_id();
}

void SetUiRequestWaker(std::function<void()> waker) {
  RequestQueue& q = Queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.waker = std::move(waker);
}

int AskUiThread(const std::function<int()>& ask, int nCancelAnswer) {
  RequestQueue& q = Queue();
  auto pRequest = std::make_shared<Request>();
  pRequest->ask = ask;
  std::function<void()> waker;
  {
    std::lock_guard<std::mutex> lock(q.mutex);
    if (q.uiThread == std::this_thread::get_id()) {
      // A null request marks the in-place case; ask then runs after the lock is released, so it
      // can itself call functions that take the mutex.
      pRequest.reset();
    } else {
      if (q.bCancelled) return nCancelAnswer;
      q.waiting.push_back(pRequest);
      Cancels().push_back({pRequest, nCancelAnswer});
      // The waker is copied so that it runs outside the lock and may take the mutex itself.
      waker = q.waker;
    }
  }
  if (!pRequest) return ask();
  if (waker) waker();
  std::unique_lock<std::mutex> lock(q.mutex);
  // The predicate covers spurious wakeups and notify_all calls that were meant for other requests.
  q.answered.wait(lock, [&] { return pRequest->bDone; });
  return pRequest->nAnswer;
}

bool HasWaitingUiRequest() {
  RequestQueue& q = Queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  return !q.waiting.empty();
}

void ServiceUiRequests() {
  RequestQueue& q = Queue();
  for (;;) {
    std::shared_ptr<Request> pRequest;
    {
      std::lock_guard<std::mutex> lock(q.mutex);
      if (q.waiting.empty()) return;
      pRequest = q.waiting.front();
      q.waiting.pop_front();
    }
    const int nAnswer = pRequest->ask();
    std::lock_guard<std::mutex> lock(q.mutex);
    for (auto it = Cancels().begin(); it != Cancels().end(); ++it)
      if (it->pRequest == pRequest) {
        Cancels().erase(it);
        break;
      }
    // A request cancelled while its dialog was open keeps the cancel answer.
    if (!pRequest->bDone) {
      pRequest->nAnswer = nAnswer;
      pRequest->bDone = true;
    }
    // Several workers can wait on the one condition variable, so all are woken and each checks its
    // own bDone.
    q.answered.notify_all();
  }
}

void CancelUiRequests() {
  RequestQueue& q = Queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.bCancelled = true;
  for (Pending& pending : Cancels()) {
    if (pending.pRequest->bDone) continue;
    pending.pRequest->nAnswer = pending.nCancelAnswer;
    pending.pRequest->bDone = true;
  }
  // Requests already popped by ServiceUiRequests are still marked done here, and their later
  // answer is dropped.
  Cancels().clear();
  q.waiting.clear();
  q.answered.notify_all();
}

void OpenUiRequests() {
  RequestQueue& q = Queue();
  std::lock_guard<std::mutex> lock(q.mutex);
  q.bCancelled = false;
}

}  // namespace tavrin
