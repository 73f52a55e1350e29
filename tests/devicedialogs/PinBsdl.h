/*
 * MakePinBsdl assembles one BSDL entity as a single string in a fixed order. That order is the
 * port list, pin map, TAP attributes, instruction opcodes, an optional IDCODE register, and the
 * boundary register built from the PinSpec cell numbers. WritePinBsdl writes that text to the
 * given path and returns the path.
 */
#pragma once
// BSDL files written by the tests: a DIP40 part whose pins are given one by one
// (name, number and cells), the TAP on pins 37 to 40. A pin without cells is a
// linkage pin; an output cell with a control cell is a three-state output.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/TextFile.h"

namespace tavrin::test {

// Cell numbers of a pin's input, output and control cells in the boundary register; -1 means the
// pin has no such cell.
struct PinSpec {
  std::string name;
  std::string number;
  int in = -1;
  int out = -1;
  int ctl = -1;
};

// idcodes: 32-character patterns; none leaves IDCODE out.
inline std::string MakePinBsdl(const std::string& entity, const std::vector<PinSpec>& pins,
                               const std::vector<std::string>& idcodes, int nExtraCells = 0) {
  std::string s = "entity " + entity + " is\n  generic (PHYSICAL_PIN_MAP : string := \"DIP40\");\n  port (";
  for (const PinSpec& p : pins)
    s += p.name + " : " + (p.in < 0 && p.out < 0 ? "linkage" : "inout") + " bit; ";
  s += "TCK, TMS, TDI : in bit; TDO : out bit);\n  use STD_1149_1_2001.all;\n";
  s += "  attribute PIN_MAP of " + entity + " : entity is PHYSICAL_PIN_MAP;\n";
  s += "  constant DIP40 : PIN_MAP_STRING := \"";
  for (const PinSpec& p : pins) s += p.name + ":" + p.number + ", ";
  s += "TCK:37, TMS:38, TDI:39, TDO:40\";\n";
  s += "  attribute TAP_SCAN_IN of TDI : signal is true;\n  attribute TAP_SCAN_OUT of TDO : signal is true;\n";
  s += "  attribute TAP_SCAN_MODE of TMS : signal is true;\n";
  s += "  attribute TAP_SCAN_CLOCK of TCK : signal is (1.0e6, BOTH);\n";
  s += "  attribute INSTRUCTION_LENGTH of " + entity + " : entity is 4;\n";
  s += "  attribute INSTRUCTION_OPCODE of " + entity + " : entity is \"EXTEST (0000), SAMPLE (0001), " +
       std::string(idcodes.empty() ? "" : "IDCODE (0010), ") + "BYPASS (1111)\";\n";
  s += "  attribute INSTRUCTION_CAPTURE of " + entity + " : entity is \"0001\";\n";
  if (!idcodes.empty()) {
    s += "  attribute IDCODE_REGISTER of " + entity + " : entity is ";
    // Several patterns are joined with &, e.g. two give "p1" & "p2".
    for (size_t i = 0; i < idcodes.size(); ++i) s += (i ? " & \"" : "\"") + idcodes[i] + "\"";
    s += ";\n";
  }
  // Control cells first, so that the outputs they govern find them.
  std::map<int, std::string> cells;
  std::vector<std::string> controls;
  // Starting at nExtraCells lets a caller lengthen the register past the highest cell a pin uses;
  // the extra numbers are filled with INTERNAL cells below.
  int nLength = nExtraCells;
  for (const PinSpec& p : pins) {
    if (p.ctl >= 0) controls.push_back(std::to_string(p.ctl) + " (BC_1, *, CONTROL, 0)");
    if (p.in >= 0) cells[p.in] = std::to_string(p.in) + " (BC_1, " + p.name + ", INPUT, X)";
    if (p.out >= 0)
      cells[p.out] = std::to_string(p.out) + " (BC_1, " + p.name + ", " +
                     (p.ctl >= 0 ? "OUTPUT3, X, " + std::to_string(p.ctl) + ", 0, Z)" : "OUTPUT2, X)");
    // The length is one past the highest cell number of any kind, e.g. out 5 and ctl 7 give 8.
    nLength = std::max({nLength, p.in + 1, p.out + 1, p.ctl + 1});
  }
  std::vector<std::string> all = controls;
  // Each number below the length gets the pin's input or output cell when one has it. A number
  // used only as a control is left out here, because it was already listed at the front. Any other
  // number gets an INTERNAL filler cell.
  for (int n = 0; n < nLength; ++n) {
    auto it = cells.find(n);
    const bool bControl = std::any_of(pins.begin(), pins.end(), [n](const PinSpec& p) { return p.ctl == n; });
    if (it != cells.end()) all.push_back(it->second);
    else if (!bControl) all.push_back(std::to_string(n) + " (BC_1, *, INTERNAL, 0)");
  }
  s += "  attribute BOUNDARY_LENGTH of " + entity + " : entity is " + std::to_string(nLength) + ";\n";
  s += "  attribute BOUNDARY_REGISTER of " + entity + " : entity is\n";
  // Every entry but the last ends with a comma, a closing quote and &, so the cells form one
  // concatenated string; the last closes the attribute with a semicolon.
  for (size_t i = 0; i < all.size(); ++i) s += "    \"" + all[i] + (i + 1 < all.size() ? ",\" &\n" : "\";\n");
  s += "end " + entity + ";\n";
  return s;
}

inline std::string WritePinBsdl(const std::string& strPath, const std::string& entity,
                                const std::vector<PinSpec>& pins, const std::vector<std::string>& idcodes,
                                int nExtraCells = 0) {
  // Returns strPath as given, whatever WriteWholeFile reports.
  WriteWholeFile(strPath, MakePinBsdl(entity, pins, idcodes, nExtraCells));
  return strPath;
}

}  // namespace tavrin::test
