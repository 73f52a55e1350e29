/*
 * Builds the Validate BSDL sheet with Summary as the first tab and Details as the second, and
 * gives both pages the same inputs; the title is set at initialisation because the base is built
 * with an empty one.
 */
#include "device/ValidateBsdlPropSheet.h"

#include <utility>

namespace tavrin {

CValidateBsdlPropSheet::CValidateBsdlPropSheet() : CPropertySheet("") {
  AddPage(&m_pageSummary);
  AddPage(&m_pageDetails);
}

int CValidateBsdlPropSheet::OnInitDialog() {
  SetWindowText(kTitle);
  return CPropertySheet::OnInitDialog();
}

void CValidateBsdlPropSheet::SetInputs(std::vector<CScanObj*> apDevices, CJtagPort* pPort,
                                       std::span<const CJedecMfrEntry> aMfr) {
  const std::vector<CJedecMfrEntry> aCopy(aMfr.begin(), aMfr.end());
  const int nMfr = static_cast<int>(aCopy.size());
  m_pageSummary.m_apDevices = apDevices;
  m_pageSummary.m_pPort = pPort;
  m_pageSummary.m_aJedecMfr = aCopy;
  m_pageSummary.m_nJedecMfr = nMfr;
  // Summary receives a copy before the vector is moved here, so the order of these lines matters.
  m_pageDetails.m_apDevices = std::move(apDevices);
  m_pageDetails.m_pPort = pPort;
  m_pageDetails.m_aJedecMfr = aCopy;
  m_pageDetails.m_nJedecMfr = nMfr;
}

}  // namespace tavrin
