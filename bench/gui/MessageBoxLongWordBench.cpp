// A message box whose text quotes one word of 50,000, 100,000 and 1,000,000
// characters (a path of folder names from 1 to 400 characters long): from the
// call until the box is on its screen and answered. The box breaks the word
// into lines no wider than it can show.
// Runs in the program of the View BSDL benchmark, which sets up Qt.
#include <benchmark/benchmark.h>

#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include "ListBenchSupport.h"
#include "platform/Ui.h"

namespace message_box_long_word_bench {

using namespace tavrin;
using list_bench_support::IsOnScreen;

// Folder names of many lengths, so that some lines end after a slash and
// some where the line is full.
std::string LongPath(std::size_t nChars) {
  std::string strPath = "/tmp";
  std::size_t nName = 1;
  while (strPath.size() < nChars) {
    strPath += '/';
    for (std::size_t n = 0; n < nName; ++n) strPath += static_cast<char>('a' + (strPath.size() + n) % 26);
    nName = nName % 400 + 37;
  }
  strPath.resize(nChars);
  return strPath;
}

void BM_MessageBoxLongWord(benchmark::State& state) {
  const std::string text = "Could not open file " + LongPath(static_cast<std::size_t>(state.range(0))) +
                           "\nThe file could not be written.";
  for (auto _ : state) {
    bool bShown = false;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QElapsedTimer clock;
      clock.start();
      while (box && !IsOnScreen(box) && clock.elapsed() < 600000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
      bShown = box && IsOnScreen(box);
      if (box) box->buttons().first()->click();
    });
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    if (!bShown) state.SkipWithError("the message box did not show");
  }
}
BENCHMARK(BM_MessageBoxLongWord)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace message_box_long_word_bench
