// Feeds mutated SVF statements to the script player as its engine hands them
// over, once joined up to their ";": the first word picks STATE, SIR or SDR,
// and the rest goes to the field reader and to the statement, on a chain of
// three devices held in memory behind a port that scans nothing.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "device/ScanObj.h"
#include "document/ZelvorDoc.h"
#include "platform/Text.h"
#include "script/ScriptPlayer.h"
#include "support/HandMadeChain.h"
#include "support/NullPort.h"
#include "support/QuietViewHost.h"
#include "view/ZelvorView.h"

using namespace tavrin;

namespace {

bool IsBitString(const std::string& strBits) {
  return strBits.size() % 4 == 0 && strBits.find_first_not_of("01") == std::string::npos;
}

struct Player {
  Player() : doc(fuzz::WorkFolder()), view(doc, host) {
    // U1 and U3 have four pins (twelve cells) and a four-bit instruction
    // register; U2 is a bypass-only part with two. U3's INTEST opcode holds an
    // X, which matches either bit.
    test::AddHandMadeDevices(doc, 3, {2});
    const char* const kOpcodes[][5] = {{"1111", "0001", "0000", "0010", "0110"},
                                       {"11", "01", "00", "10", "11"},
                                       {"1111", "0001", "0000", "0X11", "0110"}};
    int d = 0;
    for (const auto& pDevice : doc.m_listDevices) {
      pDevice->m_nIrLength = d == 1 ? 2 : 4;
      for (int m = 0; m < 5; ++m) pDevice->m_astrOpcode[static_cast<std::size_t>(m)] = kOpcodes[d][m];
      ++d;
    }
    doc.m_pPort = std::make_unique<test::CNullPort>();
    doc.m_bScriptRecorderOpen = 1;
    // As in a play to the end: the scan draws nothing.
    view.m_bPlayLoop = 1;
  }
  test::CQuietViewHost host;
  CZelvorDoc doc;
  CZelvorView view;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Prepare();
  static Player* player = new Player;
  CZelvorDoc& doc = player->doc;
  CScriptPlayer& play = player->view.GetScriptPlayer();
  // Every input starts from the same modes: EXTEST, BYPASS, SAMPLE/PRELOAD.
  const int kModes[] = {CScanObj::kModeExtest, CScanObj::kModeBypass, CScanObj::kModeSamplePreload};
  int d = 0;
  for (const auto& pDevice : doc.m_listDevices) pDevice->m_nMode = kModes[d++];
  doc.ClearLog();
  doc.m_bScriptPlaying = 1;
  // After a user prompt's step a mismatch offers the redo.
  doc.m_bRedoArmed = static_cast<int>(size & 1);
  doc.m_nRedoLine = 0;

  std::string strRest(fuzz::AsText(data, size));
  const std::string strWord = CZelvorDoc::NextScriptWord(strRest);
  const CScriptPlayer::SvfFields fields = CScriptPlayer::ParseSvfFields(strRest);
  if (!IsBitString(fields.strTdi) || !IsBitString(fields.strTdo) || !IsBitString(fields.strMask)) __builtin_trap();

  int bContinue = 1;
  if (strWord == "STATE") play.PlayStateCommand(AsciiUpper(strRest));
  else if (strWord == "SIR") play.PlaySirCommand(strRest, bContinue, 7);
  else if (strWord == "SDR") play.CompareSdrResult(strRest, bContinue, 7);

  for (const auto& pDevice : doc.m_listDevices) {
    const CScanObj& device = *pDevice;
    if (device.m_nMode < CScanObj::kModeBypass || device.m_nMode > CScanObj::kModeIdcode) __builtin_trap();
    // Drive cells take bits and keep the register's length.
    if (device.m_pnDriveCells.size() != static_cast<std::size_t>(device.m_nBoundaryLength)) __builtin_trap();
    for (int nCell : device.m_pnDriveCells)
      if (nCell != 0 && nCell != 1) __builtin_trap();
  }
  return 0;
}
