// Feeds mutated net-names files to the plain-list reader and to the .ucf
// statement reader, then writes the names they gave in both formats.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "device/NetNamesFile.h"
#include "device/ScanPin.h"
#include "platform/TextFile.h"

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Prepare();
  const std::string strText(fuzz::AsText(data, size));
  // Numbers the seeds use, some named already so that the question is asked.
  std::vector<CScanPin> aPins;
  for (const char* pszNumber : {"1", "12", "P12", "A10000000", "7", ""}) aPins.emplace_back("IO", pszNumber);
  aPins[1].m_strNetName = "OLD";
  aPins[4].m_strNetName = "NET";
  std::vector<CScanPin*> apPins;
  for (CScanPin& pin : aPins) apPins.push_back(&pin);

  // Every answer the question can give, in turn, the closed one included.
  const char* const aszAnswers[] = {"Yes", "No", "", "YesToAll"};
  size_t nAsked = size;
  const auto ask = [&](const std::string&, const std::string&, const std::string&) {
    return std::string(aszAnswers[nAsked++ % 4]);
  };

  CNetNamesFile plain(apPins, ask);
  CLineReader reader;
  reader.OpenText(strText);
  plain.ReadPinNetList(reader);

  CNetNamesFile ucf(apPins, ask);
  reader.OpenText(strText);
  if (ucf.ReadUcfStatements(reader)) ucf.ParseUcfStatements();

  CNetNamesFile::PlainText(apPins, "Mon Jan 05 09:07:03 2026");
  CNetNamesFile::UcfText(apPins, "Mon Jan 05 09:07:03 2026");
  CNetNamesFile::DiscrepancyText("fuzz.ucf", "Mon Jan 05 09:07:03 2026",
                                 plain.m_strDiscrepancies + ucf.m_strDiscrepancies);
  return 0;
}
