// A worker's requests of the user-interface thread: answered there, in order,
// and with their cancel answer once the window that waits for the worker closes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/Ui.h"
#include "platform/UiRequest.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace ui_request_test {

// Polls every millisecond, for up to 30 seconds, until a worker's request is queued.
void WaitForRequest() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!HasWaitingUiRequest() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(HasWaitingUiRequest());
}

TEST(UiRequest, RunsInPlaceOnTheUiThread) {
  test::CScriptedUi ui;
  ui.ExpectMessageBox("Go on?", IDYES);
  // Asked from the UI thread itself, the function runs at once and returns its own answer, and
  // nothing is left waiting.
  EXPECT_EQ(AskUiThread([] { return AfxMessageBox("Go on?", MB_YESNO); }, IDNO), IDYES);
  EXPECT_FALSE(HasWaitingUiRequest());
}

TEST(UiRequest, WorkerWaitsUntilTheUiThreadAnswers) {
  test::CScriptedUi ui;
  ui.ExpectMessageBox("Retry?", IDRETRY);
  std::thread::id shownOn;
  int nAnswer = 0;
  std::thread worker([&] {
    nAnswer = AskUiThread(
        [&shownOn] {
          shownOn = std::this_thread::get_id();
          return AfxMessageBox("Retry?", MB_RETRYCANCEL);
        },
        IDCANCEL);
  });
  WaitForRequest();
  // Servicing only after the request is seen waiting means there is a request to answer before
  // join waits for the worker.
  ServiceUiRequests();
  worker.join();
  EXPECT_EQ(nAnswer, IDRETRY);
  // The message box ran on the test thread, which acts as the UI thread here, not on the worker.
  EXPECT_EQ(shownOn, std::this_thread::get_id());
}

TEST(UiRequest, CancelAnswersWaitingAndLaterRequestsUntilReopened) {
  test::CScriptedUi ui;
  std::vector<int> anAnswers(2, 0);
  std::thread worker([&anAnswers] {
    anAnswers[0] = AskUiThread([] { return AfxMessageBox("first", MB_ABORTRETRYIGNORE); }, IDABORT);
    // Asked after the cancel: answered at once, nothing shown.
    anAnswers[1] = AskUiThread([] { return AfxMessageBox("second", MB_OKCANCEL); }, IDCANCEL);
  });
  WaitForRequest();
  // No message box is expected here: the waiting request gets its cancel value, IDABORT, and the
  // worker's next request is answered IDCANCEL without being shown.
  CancelUiRequests();
  worker.join();
  EXPECT_EQ(anAnswers, (std::vector<int>{IDABORT, IDCANCEL}));
  // Until this call, every new request would still get its cancel answer at once.
  OpenUiRequests();

  ui.ExpectMessageBox("third", IDOK);
  int nThird = 0;
  std::thread again([&nThird] { nThird = AskUiThread([] { return AfxMessageBox("third"); }, IDCANCEL); });
  WaitForRequest();
  ServiceUiRequests();
  again.join();
  EXPECT_EQ(nThird, IDOK);
}

}  // namespace ui_request_test
}  // namespace tavrin
