// The Intel block erase's command sequence on a recording port whose status
// always reads "ready, erase error".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flash/engine/DlgIntelEraseBlockError.h"
#include "flash/engine/FlashBusFixture.h"
#include "flash/engine/FlashEngine.h"

namespace tavrin {
namespace flash_engine_erase_test {

class FlashEngineErase : public test::FlashBusFixture {
 protected:
  // The bus at every scan that strobed WE: one per write cycle.
  std::vector<std::string> Writes() const {
    std::vector<std::string> astr;
    for (const std::string& str : ScanStates())
      if (str.find("WE=0") != std::string::npos) astr.push_back(str.substr(0, str.find(" CE")));
    return astr;
  }
};

TEST_F(FlashEngineErase, IntelRetryClearsTheStatusRegisterFirst) {
  AddBusSignals();
  m_engine.m_nPromDataBusWidth = m_engine.m_nPromDataWidth = m_engine.m_nPromMaxDataWidth = 16;
  m_engine.m_nCmdAddressShift = 1;
  m_engine.m_nPromCount = 1;
  m_engine.m_nEraseRetryCount = 1;
  m_engine.m_bIntelSupportsLockBit = 0;
  CFlashPromInfo& prom = m_engine.m_aPromInfo[0];
  prom.m_nCommandSet = 3;
  prom.m_nEraseRegionCount = 1;
  prom.m_aEraseRegions[0].m_nBlockCount = 1;
  prom.m_aEraseRegions[0].m_nBlockSize = 0x200;
  PrepareBus();
  m_pPort->m_nBusValue = 0xA0;
  m_ui.ExpectDialog<CDlgIntelEraseBlockError>(CDlgIntelEraseBlockError::IDD, [](CDialog& dlg) {
    dlg.UserClick(CDlgIntelEraseBlockError::IDC_ABORT);
  });
  EXPECT_EQ(m_engine.EraseBlocksIntel(0x10), 0);
  m_ui.VerifyAllShown();
  // Word address 10h is bus address 20h. Without the 50h the sticky SR.5
  // would fail the second attempt before the chip had tried.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"A=20 D=0020", "A=20 D=00d0", "A=00 D=0050", "A=20 D=0020",
                                                "A=20 D=00d0", "A=00 D=0050"}));
}

}  // namespace flash_engine_erase_test
}  // namespace tavrin
