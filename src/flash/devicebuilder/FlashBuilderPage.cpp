/*
 * Implements what the pages share: attaching to the launcher's definition, the decimal check, Load
 * and Save through each page's CFlashDeviceFile, the table-driven show, store and check of text
 * edits, and the three clears of the definition. Each page's file object is bound to the
 * definition that m_pDef points at, so Attach rebuilds it whenever that target changes.
 */
#include "flash/devicebuilder/FlashBuilderPage.h"

#include <algorithm>

namespace tavrin {

// Until Attach, the file object is bound to m_ownDef, matching the initial value of m_pDef.
CFlashBuilderPage::CFlashBuilderPage(int templateId)
    : CPropertyPage(templateId), m_pFile(std::make_unique<CFlashDeviceFile>(m_ownDef)) {}

void CFlashBuilderPage::Attach(CScanFlashDeviceDef* pDef, const std::vector<CFlashMfrEntry>& aFlashMfr,
                               int nFlashMfr, const std::string& strWorkDir) {
  // A null pDef falls back to the page's own definition.
  m_pDef = pDef ? pDef : &m_ownDef;
  // Rebuilt so that the file object works on the same definition the page now edits.
  m_pFile = std::make_unique<CFlashDeviceFile>(*m_pDef);
  // nFlashMfr is clamped to 0 through the smaller of kMaxFlashMfr and the table size. With a
  // 40-entry table, 50 copies 40 entries and -3 copies none.
  const int nCount = std::clamp(nFlashMfr, 0, std::min(kMaxFlashMfr, static_cast<int>(aFlashMfr.size())));
  m_pFile->m_aFlashMfr.assign(aFlashMfr.begin(), aFlashMfr.begin() + nCount);
  m_pFile->m_nFlashMfr = nCount;
  m_pFile->m_strWorkDir = strWorkDir;
}

bool CFlashBuilderPage::IsTrimmedDecimal(const std::string& strText, int nMax) {
  // Only spaces and tabs count as blanks; an empty or all-blank text returns false.
  const size_t first = strText.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const size_t last = strText.find_last_not_of(" \t");
  long long nValue = 0;
  // Any blank inside the digits fails, so "1 2" stops at the space.
  for (size_t i = first; i <= last; ++i) {
    const char c = strText[i];
    if (c < '0' || c > '9') return false;
    // Capped so that a long run of digits cannot wrap round into range.
    nValue = std::min<long long>(nValue * 10 + (c - '0'), static_cast<long long>(nMax) + 1);
  }
  // With nMax 255, "300" is capped at 256 on its last digit and fails, while "0255" gives 255 and
  // passes.
  return nValue <= nMax;
}

void CFlashBuilderPage::OnLoadFlashDeviceFile() {
  // After a load the callback redisplays this page only; the timing and voltage pages show the
  // loaded values on their next OnSetActive.
  m_pFile->OnLoadFlashDeviceFile([this] { ShowDefinition(); }, this);
}

void CFlashBuilderPage::SaveFlashDeviceFile() {
  // The file object calls back into the page to store and check its fields, and a return of 0
  // stops the save.
  m_pFile->SaveFlashDeviceFile([this] { return TakeAndCheckForSave(); });
}

void CFlashBuilderPage::ShowTextFields(std::span<const TextField> fields) {
  for (const TextField& f : fields) SetDlgItemText(f.id, m_pDef->*f.field);
}

void CFlashBuilderPage::SaveTextFields(std::span<const TextField> fields) {
  for (const TextField& f : fields) m_pDef->*f.field = GetDlgItemText(f.id);
}

int CFlashBuilderPage::CheckTextFields(std::span<const TextField> fields, bool (*isValid)(const std::string&),
                                       const char* strMessage) {
  bool bFailed = false;
  for (const TextField& f : fields) {
    if (isValid(m_pDef->*f.field)) continue;
    (m_pDef->*f.field).clear();
    SetDlgItemText(f.id, "");
    bFailed = true;
  }
  if (!bFailed) return 1;
  // Shown once, however many fields failed.
  AfxMessageBox(strMessage, MB_OK);
  return 0;
}

void CFlashBuilderPage::ClearGeometryFields() {
  CScanFlashDeviceDef& d = *m_pDef;
  d.m_strDeviceCode.clear();
  // The numeric strings reset to "0", while the device code is left empty.
  d.m_strDeviceSize = "0";
  d.m_nDeviceInterface = 0;
  d.m_strWriteBufferSize = "0";
  d.m_nNumEraseBlockRegions = 0;
  d.m_nAlgorithm = CScanFlashDeviceDef::kAlgorithmIntel;
  // The manufacturer resets to the first entry of the page's copied table, or to a default entry
  // when that copy is empty.
  d.m_mfr = FlashMfrCount() > 0 ? FlashMfrTable().front() : CFlashMfrEntry{};
  // Empties the region list to match the region count of 0 set above.
  d.FreeRegionList();
}

void CFlashBuilderPage::ClearTimeoutFields() {
  CScanFlashDeviceDef& d = *m_pDef;
  for (std::string* p : {&d.m_strTimeoutSingleByte, &d.m_strTimeoutMaxBuffer, &d.m_strTimeoutBlockErase,
                         &d.m_strTimeoutChipErase, &d.m_strMaxTimeoutSingleByteFactor,
                         &d.m_strMaxTimeoutBufferWriteFactor, &d.m_strMaxTimeoutBlockEraseFactor,
                         &d.m_strMaxTimeoutChipEraseFactor})
    *p = "0";
}

void CFlashBuilderPage::ClearVoltageFields() {
  CScanFlashDeviceDef& d = *m_pDef;
  for (std::string* p : {&d.m_strVccMinUnits, &d.m_strVccMinTenths, &d.m_strVccMaxUnits, &d.m_strVccMaxTenths,
                         &d.m_strVppMinUnits, &d.m_strVppMinTenths, &d.m_strVppMaxUnits, &d.m_strVppMaxTenths})
    *p = "0";
}

}  // namespace tavrin
