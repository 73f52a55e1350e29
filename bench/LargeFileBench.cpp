// The line reader, the scan file and the flash data file on files of two
// awkward shapes, at 4 MB and 32 MB: one line with no end, and nothing but line
// ends. The time of 32 MB should stay within ten times that of 4 MB. The BSDL
// reader, whose files stop at 16 MB, is read at 4 MB and 16 MB.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "document/ScanFileLines.h"
#include "flash/engine/FlashDataFile.h"
#include "platform/QuietUi.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"

namespace tavrin {
namespace large_file_bench {

enum class Reader { Line, ScanFile, FlashData, Bsdl };

void QuietUi() {
  static CQuietUi ui;
  SetUiBackend(&ui);
}

// The file is written once per shape and size, outside the timing.
std::string WriteFile(const std::string& strName, const std::string& strText) {
  const std::string strPath =
      (std::filesystem::temp_directory_path() / ("tavrin_bench_" + std::to_string(::getpid()) + "_" + strName))
          .string();
  if (!WriteWholeFile(strPath, strText)) return {};
  return strPath;
}

// A scan file's accepted header first, so that its lines are all read and kept.
std::string Text(Reader reader, bool bLongLine, std::size_t nBytes) {
  std::string strText = reader == Reader::ScanFile ? std::string(CScanFileLines::kHeader) + "\n" : std::string();
  strText.append(nBytes - strText.size(), bLongLine ? ' ' : '\n');
  return strText;
}

void ReadOnce(Reader reader, const std::string& strPath, benchmark::State& state) {
  switch (reader) {
    case Reader::Line: {
      CLineReader file;
      if (!file.Open(strPath, std::size_t{1} << 30)) return state.SkipWithError("cannot open");
      std::string strLine;
      std::size_t nLines = 0;
      while (file.ReadLine(strLine, 4999) != CLineReader::Status::End) ++nLines;
      benchmark::DoNotOptimize(nLines);
      break;
    }
    case Reader::ScanFile: {
      CLineReader file;
      if (!file.Open(strPath, CScanFileLines::kMaxFileBytes)) return state.SkipWithError("cannot open");
      CScanFileLines lines;
      int bInvalid = 0;
      lines.LoadScanFileLines(file, bInvalid);
      benchmark::DoNotOptimize(lines.Count());
      break;
    }
    case Reader::FlashData: {
      CFlashDataFile file;
      benchmark::DoNotOptimize(file.OpenDataFile(strPath));
      file.CloseDataFile();
      break;
    }
    case Reader::Bsdl: {
      CScanObj dev;
      std::vector<std::string> astrErrors;
      benchmark::DoNotOptimize(ReadBsdlForSimulation(strPath, "", dev, astrErrors));
      break;
    }
  }
}

// Blocks of 32 MB and more are mapped afresh by every allocation, and each page
// of them then faults in again: on a virtual machine that alone costs some
// 10 ms a MB and hides the readers' own time. The heap keeps its blocks while
// these run, so that every size is read into memory the program already has
// and the time is the readers' own.
class CKeepHeap {
 public:
  CKeepHeap() {
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
  }
  ~CKeepHeap() {
    mallopt(M_MMAP_MAX, 65536);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
  }
};

void Run(benchmark::State& state, Reader reader, bool bLongLine) {
  QuietUi();
  const std::size_t nBytes = static_cast<std::size_t>(state.range(0)) << 20;
  const std::string strPath = WriteFile(std::to_string(static_cast<int>(reader)) + (bLongLine ? "_long" : "_ends") +
                                            std::to_string(state.range(0)),
                                        Text(reader, bLongLine, nBytes));
  if (strPath.empty()) return state.SkipWithError("cannot write the file");
  CKeepHeap keep;
  // Once untimed, so that the heap has grown to the size the reader needs.
  ReadOnce(reader, strPath, state);
  for (auto _ : state) ReadOnce(reader, strPath, state);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(nBytes));
  std::error_code ec;
  std::filesystem::remove(strPath, ec);
}

void BM_ReadOneLongLine(benchmark::State& state, Reader reader) { Run(state, reader, true); }
void BM_ReadLineEnds(benchmark::State& state, Reader reader) { Run(state, reader, false); }

BENCHMARK_CAPTURE(BM_ReadOneLongLine, LineReader, Reader::Line)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOneLongLine, ScanFile, Reader::ScanFile)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOneLongLine, FlashData, Reader::FlashData)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLineEnds, LineReader, Reader::Line)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLineEnds, ScanFile, Reader::ScanFile)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLineEnds, FlashData, Reader::FlashData)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadOneLongLine, Bsdl, Reader::Bsdl)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLineEnds, Bsdl, Reader::Bsdl)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace large_file_bench
}  // namespace tavrin
