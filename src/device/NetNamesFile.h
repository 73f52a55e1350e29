#pragma once
// The two net-names file formats, a plain pin/net list and a .ucf constraint file:
// their readers, which give a device's pins their net names and log every
// disagreement, and their writers. The pins are the caller's; the question asked
// before a pin's net name is replaced goes through a callback, so the readers run
// without a window.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrin {

class CLineReader;
class CScanPin;

class CNetNamesFile {
 public:
  // Asked when the file gives a named pin another name. Answers "Yes", "YesToAll"
  // or "No"; anything else (a question closed without a choice) counts as "No".
  using AskReplace =
      std::function<std::string(const std::string& strPinNumber, const std::string& strOld, const std::string& strNew)>;

  static constexpr const char* kUcfStatementMessage =
      "Every non-comment line in the UCF file must end with a ';'\nNet Names were not loaded.";
  // Longest line either reader takes. A longer one is never cut: the plain list
  // skips it with a discrepancy line, a .ucf file is refused, and Save refuses
  // to write one.
  static constexpr size_t kMaxLineChars = 4999;
  // A larger file is refused as one that cannot be opened: a pin list of the
  // largest packages fills about 100 KB, a constraint file with a few statements
  // a pin some hundreds, and every statement, and every line that names no pin,
  // is held.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // A plain list ends a net name at its first blank, so a name typed with one
  // inside would not read back whole: the dialogs refuse it with this message.
  static constexpr const char* kNetNameBlankMessage =
      "A net name cannot contain blanks or tabs: a Net Names file would keep only its first word.";

  CNetNamesFile(const std::vector<CScanPin*>& apPins, AskReplace askReplace);

  // A typed net name as both file forms read it back: without blanks, tabs or
  // line breaks at either end. Nothing when one is left inside.
  static std::optional<std::string> TypedNetName(const std::string& strTyped);

  // Whether the path names a .ucf file rather than a plain list.
  static bool IsUcfPath(const std::string& strPath);

  void ReadPinNetList(CLineReader& reader);
  // Collects the statements of a .ucf file. False when a statement is cut short,
  // two run together or a line is too long; then nothing of the file may be
  // applied, and m_strUcfRefusal says why.
  bool ReadUcfStatements(CLineReader& reader);
  void ParseUcfStatements();
  void ApplyNetName(const std::string& strPinNumber, const std::string& strNetName);

  // Whole files, each line ended by CR LF; strDateLine is the second line's date.
  static std::string PlainText(const std::vector<CScanPin*>& apPins, const std::string& strDateLine);
  static std::string UcfText(const std::vector<CScanPin*>& apPins, const std::string& strDateLine);
  // Refuses a save whose file would hold a line the readers cannot take whole:
  // the message naming the first such pin, empty when every line fits.
  static std::string LongLineRefusal(const std::vector<CScanPin*>& apPins, bool bUcf);
  static std::string DiscrepancyText(const std::string& strLoadFile, const std::string& strDateLine,
                                     const std::string& strDiscrepancies);

  // Where NET, LOC (and their lower-case and capitalised forms) stand as words
  // outside double quotes; npos when absent. Searches from nFrom on.
  static size_t FindKeyword(const std::string& strText, const char* pszUpper, size_t nFrom = 0);

  // Each discrepancy line is ended by '\n'.
  std::string m_strDiscrepancies;
  int m_bYesToAll = 0;
  std::vector<std::string> m_astrUcfStatements;
  // The message for the last refusal of ReadUcfStatements.
  std::string m_strUcfRefusal;

 private:
  const std::vector<CScanPin*>& m_apPins;
  AskReplace m_askReplace;
};

}  // namespace tavrin
