// Feeds mutated header templates to a new script, as the recorder's New builds
// it, records a step into it and checks it as the first Play would. Saved and
// opened again, the script must come back as the reader tidies its lines: no
// blank lines, no leading white space, three blanks before every statement.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "document/ZelvorDoc.h"
#include "script/ScriptDialect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static CZelvorDoc* doc = new CZelvorDoc(fuzz::WorkFolder());
  fuzz::WriteInput(fuzz::WorkFolder() + "PinFiles/SVFfileHeader.txt", fuzz::AsText(data, size));
  const std::string strCopy = fuzz::WorkFolder() + "copy.svf";
  doc->m_strScriptPath = fuzz::WorkFolder() + "new.svf";
  if (!doc->ReadScriptFile("NEW")) std::abort();

  // A new script ends with the end marker and records at one of its lines.
  const int nLines = doc->m_nScriptLines;
  if (nLines < 1 || doc->m_astrScript[static_cast<std::size_t>(nLines - 1)].find(kEndOfScript) == std::string::npos)
    std::abort();
  if (doc->m_nCurrentLine < 0 || doc->m_nCurrentLine >= nLines) std::abort();
  doc->InsertScriptLine(doc->MakeStepLine());
  doc->InsertScriptLine("   STATE RESET;");
  doc->RenumberScriptSteps();
  doc->CheckSvfScript();

  std::vector<std::string> tidied;
  for (int i = 0; i < doc->m_nScriptLines; ++i) {
    const std::string& strLine = doc->m_astrScript[static_cast<std::size_t>(i)];
    const std::size_t start = strLine.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) continue;
    tidied.push_back((strLine[start] == '!' ? "" : "   ") + strLine.substr(start));
  }
  if (!doc->WriteScriptFile(strCopy)) return 0;
  doc->m_strScriptPath = strCopy;
  if (!doc->ReadScriptFile("OPEN")) std::abort();
  const std::vector<std::string> again(doc->m_astrScript.begin(), doc->m_astrScript.begin() + doc->m_nScriptLines);
  if (again != tidied) std::abort();
  return 0;
}
