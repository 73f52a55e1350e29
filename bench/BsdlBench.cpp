/*
 * Builds two BSDL texts in memory, writes each to a temporary file and times ReadBsdlForSimulation
 * on it. One text is compact, with every I/O in one bit_vector and cells three to a quoted line.
 * The other is laid out one port, pin and cell to a line, with padded columns and trailing
 * comments. ReadGenerated is the shared loop: it writes the file once and reads it into a fresh
 * CScanObj on each iteration. It stops with an error when the pin count or boundary length differs
 * from what the generator built, and reports the text's bytes per iteration.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "device/BsdlReader.h"
#include "device/ScanObj.h"
#include "platform/TextFile.h"

namespace bsdl_bench {

// A part of 1,000 pins and 3,000 cells: 999 I/O pins with an input, a
// 3-state output and a control cell each, three cells a line, and TCK.
std::string LargeBsdl() {
  // With TCK this gives 1,000 pins; the I/O indices run 0 to 998.
  constexpr int kIo = 999;
  std::string s = "entity BIG is\n  generic (PHYSICAL_PIN_MAP : string := \"GRID1000\");\n  port (\n";
  s += "    IO : inout bit_vector(0 to " + std::to_string(kIo - 1) + ");\n    TCK : in bit);\n";
  s += "  use STD_1149_1_2001.all;\n  constant GRID1000 : PIN_MAP_STRING :=\n    \"IO:(";
  for (int n = 0; n < kIo; ++n) {
    s += 'P';
    s += std::to_string(n + 1);
    // Only the last pin closes the group, so TCK follows it in the same literal; n = 998 writes
    // "P999),".
    s += n + 1 < kIo ? "," : "),";
    // After every 16th pin (n = 15, 31, …) the literal is closed and continued with "&" on a new
    // line, so the pin map spans many concatenated strings.
    if (n % 16 == 15) s += "\" &\n    \"";
  }
  s += "TCK:P1000\";\n";
  s += "  attribute INSTRUCTION_LENGTH of BIG : entity is 8;\n";
  s += "  attribute INSTRUCTION_OPCODE of BIG : entity is \"BYPASS (11111111), EXTEST (00000000), "
       "SAMPLE (00000001), IDCODE (00000010)\";\n";
  s += "  attribute IDCODE_REGISTER of BIG : entity is \"00010000000000010000001100110111\";\n";
  // 999 pins times three cells is 2,997 cells, and 2997 to 2999 make 3,000.
  s += "  attribute BOUNDARY_LENGTH of BIG : entity is 3000;\n";
  s += "  attribute BOUNDARY_REGISTER of BIG : entity is\n";
  for (int n = 0; n < kIo; ++n) {
    // For n = 2 this writes cells 6, 7 and 8: control 6, output 7 disabled to Z when cell 6 holds
    // 1, and input 8.
    const int c = 3 * n;
    s += "    \"" + std::to_string(c) + " (BC_1, *, CONTROL, 1), " + std::to_string(c + 1) + " (BC_1, IO(" +
         std::to_string(n) + "), OUTPUT3, X, " + std::to_string(c) + ", 1, Z), " + std::to_string(c + 2) +
         " (BC_1, IO(" + std::to_string(n) + "), INPUT, X),\" &\n";
  }
  // The last literal has no "&" and ends with ";", which closes the attribute.
  s += "    \"2997 (BC_1, *, INTERNAL, X), 2998 (BC_1, *, INTERNAL, X), 2999 (BC_1, TCK, INPUT, X)\";\n";
  s += "end BIG;\n";
  return s;
}

// A ball-grid FPGA as its maker writes it: one port and one pin a line, every
// attribute broken after its ":" with "entity is" opening the next line, one
// cell a line with a comment; 1,156 balls, 1,000 I/O with three cells each.
std::string VendorLayoutBsdl() {
  constexpr int kIo = 1000;
  // 34 row names by 34 columns gives 1,156 balls.
  constexpr int kRows = 34;
  constexpr const char* kRowNames[kRows] = {"A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "J",  "K",  "L",  "M",
                                            "N",  "P",  "R",  "T",  "U",  "V",  "W",  "Y",  "AA", "AB", "AC", "AD",
                                            "AE", "AF", "AG", "AH", "AJ", "AK", "AL", "AM", "AN", "AP"};
  std::vector<std::string> astrBalls;
  for (const char* szRow : kRowNames)
    for (int nColumn = 1; nColumn <= kRows; ++nColumn) astrBalls.push_back(szRow + std::to_string(nColumn));
  // 1,156 − 1,000 I/O − TCK leaves 155 balls, all mapped to VCCINT.
  const int nSupply = static_cast<int>(astrBalls.size()) - kIo - 1;
  auto attribute = [](const std::string& strName) {
    return "attribute " + strName + " of XBIG_FF1156 :\n          entity is";
  };

  std::string s = "-- Generated for the reader's benchmark.\nentity XBIG_FF1156 is\n\n";
  s += "generic (PHYSICAL_PIN_MAP : string := \"FF1156\");\n\nport (\n";
  // The bank is n / 50, so IO_0 to IO_49 are BANK0 and IO_999 is BANK19.
  for (int n = 0; n < kIo; ++n) s += "    IO_" + std::to_string(n) + "_BANK" + std::to_string(n / 50) + " : inout bit;\n";
  s += "    TCK : in bit;\n    VCCINT : linkage bit_vector (1 to " + std::to_string(nSupply) + ")\n);\n\n";
  s += "use STD_1149_1_1994.all;\n\n" + attribute("COMPONENT_CONFORMANCE") + " \"STD_1149_1_1993\";\n\n";
  s += attribute("PIN_MAP") + " PHYSICAL_PIN_MAP;\n\nconstant FF1156 : PIN_MAP_STRING :=\n";
  std::size_t nBall = 0;
  for (int n = 0; n < kIo; ++n)
    s += "    \"IO_" + std::to_string(n) + "_BANK" + std::to_string(n / 50) + ":" + astrBalls[nBall++] + ",\" &\n";
  // TCK takes ball index 1,000, "AK15" by the row list.
  s += "    \"TCK:" + astrBalls[nBall++] + ",\" &\n    \"VCCINT:(\" &\n";
  for (int n = 0; n < nSupply; ++n)
    s += "    \"" + astrBalls[nBall++] + (n + 1 < nSupply ? ",\" &\n" : ")\";\n\n");
  s += "attribute TAP_SCAN_CLOCK of TCK :\n          signal is (3.3e7, BOTH);\n\n";
  s += attribute("INSTRUCTION_LENGTH") + " 10;\n\n" + attribute("INSTRUCTION_OPCODE") + "\n";
  s += "    \"BYPASS     (1111111111),\" &\n    \"EXTEST     (1111000000),\" &\n"
       "    \"SAMPLE     (1111000001),\" &\n    \"PRELOAD    (1111000001),\" &\n"
       "    \"IDCODE     (1111001001),\" &\n    \"HIGHZ      (1111001010)\";\n\n";
  s += attribute("INSTRUCTION_CAPTURE") + " \"XXXXXXXX01\";\n\n";
  s += attribute("IDCODE_REGISTER") + "\n    \"XXXX\" &               -- version\n"
       "    \"0010101101110000\" &   -- part number\n    \"00110011011\" &        -- manufacturer\n"
       "    \"1\";                   -- required by 1149.1\n\n";
  // 3 × 1,000 + 1 = 3,001; the extra cell is TCK's input at 3000.
  s += attribute("BOUNDARY_LENGTH") + " " + std::to_string(3 * kIo + 1) + ";\n\n";
  s += attribute("BOUNDARY_REGISTER") + "\n--     num   cell  port              function  safe  [ccell  disval  rslt]\n";
  // Columns aligned with blanks, as such files are.
  auto padded = [](std::string str, std::size_t nWidth) {
    // Left padding right-aligns; a longer string is kept whole.
    if (str.size() < nWidth) str.insert(0, nWidth - str.size(), ' ');
    return str;
  };
  for (int n = 0; n < kIo; ++n) {
    const std::string strPort = padded("IO_" + std::to_string(n) + "_BANK" + std::to_string(n / 50) + ",", 18);
    const int c = 3 * n;
    s += "    \"" + padded(std::to_string(c), 5) + " (BC_2, " + padded("*,", 18) + " CONTROL, 1),\" &\n";
    s += "    \"" + padded(std::to_string(c + 1), 5) + " (BC_2, " + strPort + " OUTPUT3, X, " +
         padded(std::to_string(c), 5) + ", 1, Z),\" &  -- " + astrBalls[static_cast<std::size_t>(n)] + "\n";
    s += "    \"" + padded(std::to_string(c + 2), 5) + " (BC_2, " + strPort + "   INPUT, X),\" &\n";
  }
  s += "    \"" + std::to_string(3 * kIo) + " (BC_2, TCK, INPUT, X)\";\n\nend XBIG_FF1156;\n";
  return s;
}

// Writes the text to a temporary BSDL file, reads it once per iteration and
// checks the device's size.
void ReadGenerated(benchmark::State& state, const std::string& strText, const char* szPackage, int nPins, int nCells) {
  // The process id in the name keeps concurrent runs apart.
  const std::string strPath =
      (std::filesystem::temp_directory_path() / ("bsdl_bench_" + std::to_string(::getpid()) + ".bsd")).string();
  if (!tavrin::WriteWholeFile(strPath, strText)) {
    state.SkipWithError("cannot write the BSDL file");
    return;
  }
  for (auto _ : state) {
    // A new device on each iteration, so no read starts from the last one's result.
    tavrin::CScanObj dev;
    std::vector<std::string> astrErrors;
    const bool bValid = tavrin::ReadBsdlForSimulation(strPath, szPackage, dev, astrErrors);
    // A read that fails or yields other counts ends the benchmark, so a broken parse is never
    // timed as a fast one.
    if (!bValid || dev.m_nPins != nPins || dev.m_nBoundaryLength != nCells) {
      state.SkipWithError("the generated file did not read as expected");
      break;
    }
    benchmark::DoNotOptimize(dev.m_ppPins.data());
  }
  // Iterations times text size lets the library report a read rate.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(strText.size()));
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing.
  std::filesystem::remove(strPath, ec);
}

void BM_BsdlRead3000Cells(benchmark::State& state) { ReadGenerated(state, LargeBsdl(), "GRID1000", 1000, 3000); }
BENCHMARK(BM_BsdlRead3000Cells)->Unit(benchmark::kMillisecond);

void BM_BsdlReadLargeFile(benchmark::State& state) {
  // The 1,156 pins include the 155 VCCINT balls.
  ReadGenerated(state, VendorLayoutBsdl(), "FF1156", 1156, 3001);
}
BENCHMARK(BM_BsdlReadLargeFile)->Unit(benchmark::kMillisecond);

}  // namespace bsdl_bench
