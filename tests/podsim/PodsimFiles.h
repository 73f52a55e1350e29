/*
 * Builds the text of a BSDL file in memory from a few numbers and writes it to disk. Bits renders
 * a binary field. MakeBsdl assembles the entity, the package pin map, the TAP attributes, the
 * instruction opcodes, the IDCODE and the boundary register. WriteFile stores any text unchanged.
 */
#pragma once
// BSDL and board files that the simulated-pod tests write for themselves: a
// device with nIo bidirectional pins IO(k), each an input cell 3k, an output
// cell 3k+1 and its control cell 3k+2 (disable value 0), then nInternal
// internal cells.
#include <cstdint>
#include <fstream>
#include <string>

namespace tavrin::test {

// Writes the most significant bit first and drops the bits above nLength; for example, Bits(2, 3)
// gives "010".
inline std::string Bits(std::uint32_t nValue, int nLength) {
  std::string s;
  for (int i = nLength - 1; i >= 0; --i) s += ((nValue >> i) & 1) ? '1' : '0';
  return s;
}

inline std::string MakeBsdl(const std::string& strEntity, int nIrLength, std::uint32_t nIdcode, int nIo,
                            int nInternal = 0) {
  // For example, 2 IO pins and 1 internal cell make 7 cells, numbered 0 to 6.
  const int nCells = 3 * nIo + nInternal;
  std::string s = "entity " + strEntity + " is\n  generic (PHYSICAL_PIN_MAP : string := \"PKG\");\n";
  s += "  port (IO : inout bit_vector(0 to " + std::to_string(nIo - 1) +
       "); TCK, TMS, TDI : in bit; TDO : out bit);\n  use STD_1149_1_2001.all;\n";
  s += "  attribute PIN_MAP of " + strEntity + " : entity is PHYSICAL_PIN_MAP;\n";
  s += "  constant PKG : PIN_MAP_STRING := \"IO:(";
  // IO(k) sits on package pin k + 1 and the TAP pins follow. With nIo 2 the map reads "IO:(1,2),
  // TCK:3, TMS:4, TDI:5, TDO:6".
  for (int k = 0; k < nIo; ++k) s += (k ? "," : "") + std::to_string(k + 1);
  s += "), TCK:" + std::to_string(nIo + 1) + ", TMS:" + std::to_string(nIo + 2) + ", TDI:" +
       std::to_string(nIo + 3) + ", TDO:" + std::to_string(nIo + 4) + "\";\n";
  s += "  attribute TAP_SCAN_IN of TDI : signal is true;\n  attribute TAP_SCAN_OUT of TDO : signal is true;\n";
  s += "  attribute TAP_SCAN_MODE of TMS : signal is true;\n  attribute TAP_SCAN_CLOCK of TCK : signal is (1.0e6, BOTH);\n";
  s += "  attribute INSTRUCTION_LENGTH of " + strEntity + " : entity is " + std::to_string(nIrLength) + ";\n";
  // EXTEST, SAMPLE, IDCODE and INTEST take the opcodes 0 to 3 in nIrLength bits, and BYPASS is all
  // ones.
  s += "  attribute INSTRUCTION_OPCODE of " + strEntity + " : entity is \"EXTEST (" + Bits(0, nIrLength) +
       "), SAMPLE (" + Bits(1, nIrLength) + "), IDCODE (" + Bits(2, nIrLength) + "), INTEST (" +
       Bits(3, nIrLength) + "), BYPASS (" + std::string(static_cast<std::size_t>(nIrLength), '1') + ")\";\n";
  s += "  attribute INSTRUCTION_CAPTURE of " + strEntity + " : entity is \"" + Bits(1, nIrLength) + "\";\n";
  s += "  attribute IDCODE_REGISTER of " + strEntity + " : entity is \"" + Bits(nIdcode, 32) + "\";\n";
  s += "  attribute BOUNDARY_LENGTH of " + strEntity + " : entity is " + std::to_string(nCells) + ";\n";
  s += "  attribute BOUNDARY_REGISTER of " + strEntity + " : entity is\n";
  for (int k = 0; k < nIo; ++k) {
    const std::string strPort = "IO(" + std::to_string(k) + ")";
    s += "    \"" + std::to_string(3 * k) + " (BC_1, " + strPort + ", INPUT, X), " + std::to_string(3 * k + 1) +
         " (BC_1, " + strPort + ", OUTPUT3, X, " + std::to_string(3 * k + 2) + ", 0, Z), " +
         std::to_string(3 * k + 2) + " (BC_1, *, CONTROL, 0)";
    // Every string chunk but the last ends in ," & to continue the attribute. The last IO chunk
    // closes it with "; only when no internal cells follow.
    s += (k + 1 < nIo || nInternal > 0) ? ",\" &\n" : "\";\n";
  }
  for (int i = 0; i < nInternal; ++i) {
    s += "    \"" + std::to_string(3 * nIo + i) + " (BC_1, *, INTERNAL, 0)";
    s += i + 1 < nInternal ? ",\" &\n" : "\";\n";
  }
  s += "end " + strEntity + ";\n";
  return s;
}

inline void WriteFile(const std::string& strPath, const std::string& strText) {
  // Binary mode writes "\n" unchanged. The temporary stream is flushed and closed at the end of
  // the statement, and write errors are not reported.
  std::ofstream(strPath, std::ios::binary) << strText;
}

}  // namespace tavrin::test
