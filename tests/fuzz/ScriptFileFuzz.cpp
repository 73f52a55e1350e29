// Feeds mutated script files to the script reader and the words of every line
// read to NextScriptWord. A script the reader took, with a step added, must
// read back from the file it was saved to as the same lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "document/ZelvorDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrin;
  fuzz::Prepare();
  static CZelvorDoc* doc = new CZelvorDoc(fuzz::WorkFolder());
  const std::string strInput = fuzz::WorkFolder() + "input.svf";
  const std::string strCopy = fuzz::WorkFolder() + "copy.svf";
  fuzz::WriteInput(strInput, fuzz::AsText(data, size));
  doc->m_strScriptPath = strInput;
  if (!doc->ReadScriptFile("OPEN")) return 0;

  for (int i = 0; i < doc->m_nScriptLines; ++i) {
    std::string strRest = doc->m_astrScript[i];
    // Each word takes at least one character off the line.
    while (!CZelvorDoc::NextScriptWord(strRest).empty()) {
    }
    if (!strRest.empty()) std::abort();
  }
  doc->MarkFirstStepCurrent();
  doc->InsertScriptLine(doc->MakeStepLine());

  const std::vector<std::string> lines(doc->m_astrScript.begin(), doc->m_astrScript.begin() + doc->m_nScriptLines);
  if (!doc->WriteScriptFile(strCopy)) return 0;
  doc->m_strScriptPath = strCopy;
  if (!doc->ReadScriptFile("OPEN")) std::abort();
  const std::vector<std::string> again(doc->m_astrScript.begin(), doc->m_astrScript.begin() + doc->m_nScriptLines);
  if (again != lines) std::abort();
  return 0;
}
