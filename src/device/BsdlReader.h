#pragma once
// The BSDL reader: turns one BSDL file into the data of a chain device (entity,
// package, pins with their ports and cells, instruction length, opcodes and
// capture, boundary length, IDCODEs, design warning). It works on whole VHDL
// statements (text up to the ";" that ends them, quoted strings joined with "&"
// across lines), so that a value may start on the attribute's line or the next
// and several cells or opcodes may share a line. Every problem becomes a line
// of the device's error list and makes the device invalid; reading goes on so
// that further problems are reported too. The reader works on a device it does
// not own, during that device's construction.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavrin {

class CScanObj;

// What the reader may ask the user. The program answers through dialogs;
// the simulator answers nothing (see ReadBsdlForSimulation).
class IBsdlQuestions {
public:
  virtual ~IBsdlQuestions() = default;
  // The package chooser: three header lines, the entries, how many leading
  // entries are custom packages, and whether the entries are the file's own
  // package names (all in one list). Returns the chosen index, -1 on Cancel.
  virtual int ChoosePackage(const std::array<std::string, 3>& astrHeader, const std::vector<std::string>& astrEntries,
                            int nCustomCount, int bBsdlPackages) = 0;
  // A use clause naming no 1149.1 package, in a file without one: true to go on.
  virtual bool AcceptUseClause(const std::string& strMessage) = 0;
};

class CBsdlReader {
public:
  // Section keywords: a line opening with one of them starts a statement,
  // unless the keyword belongs to the open one (ENTITY after an attribute's ":").
  static constexpr std::array<std::string_view, 8> kSectionKeywords = {
      "ENTITY", "GENERIC", "PORT", "USE", "ATTRIBUTE", "CONSTANT", "END", "BYPASS_DEVICE"};
  // Beyond this a boundary register cannot be given cell buffers sensibly.
  static constexpr int kMaxBoundaryLength = 1 << 20;
  // Larger files are refused before they are read: real ones stay below 1 MB.
  static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;
  // The most characters a line may hold before its line end. A longer line
  // refuses the file: the device keeps its file's lines for display and for the
  // scan file, whose lines hold no more than this.
  static constexpr std::size_t kMaxLineChars = 4999;

  // bAskNothing: the simulator's reading. The package comes from the device
  // (or the generic when it is empty), no chooser is shown, and a use clause
  // that is not 1149.1 is refused without asking.
  CBsdlReader(CScanObj& dev, IBsdlQuestions* pQuestions, bool bAskNothing = false);

  // Reads dev.m_strBsdlPath into the device.
  void ReadBsdlFile();
  // Reads the lines already in dev.m_astrBsdlText, as ReadBsdlFile reads the
  // file's.
  void ReadBsdlText();
  // The bypass device's package choice, after reading.
  void ChooseBypassPackage();

  // Pin numbers of the form letters then digits lose a zero that pads a
  // single digit (A01 is A1, 07 is 7); any other number is kept as written,
  // so no two different numbers become one and none becomes empty.
  static std::string NormalisePinNumber(std::string_view strNumber);

private:
  struct Statement {
    std::string strText;     // case kept, lines joined by one blank, trimmed
    std::string strUpper;    // the same, upper case
    std::string strKeyword;  // first word, upper case
    std::string strRest;     // upper case, after the keyword
    bool bEnded = false;     // closed by ";" (else cut by the next section keyword)
  };
  // One "..." part of a value, with what follows its closing quote.
  struct StringPart {
    std::string strContent;
    std::string strShown;  // the part as written, for messages
    bool bClosed = false;
    char chAfter = 0;      // '&', ';' or 0 (anything else or nothing)
  };
  struct StringValue {
    std::vector<StringPart> aParts;
    std::vector<std::string> astrStray;  // text between the parts that is no part
    std::string Joined() const;
  };
  // A cell of the register: its number and the fields between its brackets.
  struct BoundaryCell {
    int nNumber = 0;
    std::vector<std::string> astrFields;
  };

  void ReadBsdlLines(std::string_view strFile);
  void AddStatement(std::string strText, bool bEnded);
  void Report(const std::string& strMessage);

  void ReportMissingBsdlFields();
  void ReadBypassDevice();
  bool FirstPass();
  void SecondPass();
  void FinishReading();

  bool ParseBsdlGeneric(const Statement& st);
  bool ListGenericPackages(const Statement& st);
  static std::string NoPinMapMessage(const std::string& strPackage);
  int AskPackage(const std::array<std::string, 3>& astrHeader, const std::vector<std::string>& astrEntries,
                 int nCustomCount, int bBsdlPackages);
  void ChooseFromPackageTypes(const std::array<std::string, 3>& astrHeader);
  bool IsPinMapConstant(const Statement& st) const;
  bool ParseBsdlPinMap(const Statement& st);
  void ReadPinMapEntries(const Statement& st);

  bool ParseBsdlPortList(const Statement& st);
  void ReadPortDeclarations(const Statement& st);
  void ApplyPortMode(std::string_view strDeclaration);
  void ApplyPortVectorRange(std::string_view strDeclaration, const std::vector<std::string>& astrNames);

  // The entity name of an ENTITY statement; false with the message that says
  // what is wrong with it.
  static bool EntityName(const Statement& st, std::string& strName, std::string& strProblem);
  void ParseBsdlEntity(const Statement& st);
  void ParseBsdlUse(const Statement& st);
  void DispatchAttribute(const Statement& st);

  void ParseBsdlLengthAttribute(const Statement& st, bool bInstruction);
  void ParseBsdlTapScanAttribute(const Statement& st);
  bool ParseBsdlInstructionOpcode(const Statement& st);
  void FillOpcodeTable(const Statement& st);
  void ParseBsdlInstructionCapture(const Statement& st);
  void ParseBsdlCompliancePatterns(const Statement& st);
  void ParseBsdlIdcodeRegister(const Statement& st);
  void ParseBsdlDesignWarning(const Statement& st);
  void ParseBsdlBoundaryRegister(const Statement& st);
  bool CheckBoundaryCell(const std::string& strCell, BoundaryCell& cell);
  // Every control-cell field names a cell of the register.
  bool CheckControlCells(const std::vector<BoundaryCell>& aCells);
  // Only for cells that passed CheckBoundaryCell (4 or 7 fields each).
  void BindBoundaryCells(const std::vector<BoundaryCell>& aCells);
  void BindBoundaryCell(const std::string& strCell, const std::vector<std::string>& astrFields, int nCell);
  int FindPinOfCellPort(const std::string& strPort);

  // The text after the attribute's word IS, or npos when it has none.
  static std::size_t FindValueStart(std::string_view strUpper);
  static StringValue ParseStringValue(std::string_view strText);
  // "attribute NAME line [attribute " + text + "] " prefix of the messages.
  static std::string AttributeLine(std::string_view strName, const Statement& st);

  CScanObj& m_dev;
  IBsdlQuestions* m_pQuestions;
  bool m_bAskNothing;
  std::vector<Statement> m_aStatements;
  std::string m_strPending;  // the statement being built from lines
  bool m_bUse1149Present = false;
  bool m_bGenericSeen = false;
  bool m_bPinMapChecked = false;
  bool m_bIrLengthRead = false;
  bool m_bPortClauseSeen = false;
  std::unordered_map<std::string, std::vector<int>> m_mapPinsByName;
  std::unordered_map<int, char> m_mapPortlessCells;
};

// Reads a BSDL file for the board simulator: no platform layer, no pin
// drawing, no question. strPackage names the pin map to use (empty: the
// generic's, or the file's only map); a package the file has no pin map for
// makes the device invalid with an error line. Fills ports, pins, cells,
// opcodes, IDCODEs and the expected capture, and sizes the cell and
// instruction buffers. Returns the device's validity; the error lines are
// copied to astrErrors.
bool ReadBsdlForSimulation(const std::string& strPath, const std::string& strPackage, CScanObj& dev,
                           std::vector<std::string>& astrErrors);

// Reads the BSDL text that a device rebuilt from a scan file holds into dev,
// for the facts the file does not keep: as a scan file's device is built from
// its BSDL file (package values as given, no package chosen), without a pin
// drawing and without asking anything. Returns dev's validity.
bool ReadStoredBsdlText(const CScanObj& stored, const std::string& strBsdlPackage, int bPackageSubstituted,
                        CScanObj& dev);

}  // namespace tavrin
