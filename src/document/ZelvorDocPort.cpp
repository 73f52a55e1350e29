// The port: choosing the pod, building the port and changing its settings.
#include "document/ZelvorDoc.h"

#include <algorithm>
#include <memory>

#include "devicedialogs/DlgSelectPort.h"
#include "platform/Ui.h"
#include "port/DlgPortSetup.h"
#include "port/DlgSelectUsbPod.h"
#include "port/JtagPort.h"
#include "port/jtagio/jtagio.h"

namespace tavrin {

void CZelvorDoc::ShowPodUnavailable() { CDlgPortSetup::ShowPodUnavailable(); }

// The pod library is closed only when no port is open, so an open port keeps the library it is
// using.
void CZelvorDoc::ReleasePodSearch() {
  if (!m_pPort) jtagio_close_pod_library();
}

// An invalid TCK index is replaced by the default before the factory sees it. On failure, any
// half-built port is closed and m_pPort keeps its old value. On success, m_pPort is replaced, so
// callers reset the old port first.
int CZelvorDoc::CreateDocumentPort(int nCableType, int nPodId, int nPodIndex, int nTckIndex) {
  // A rate index the pod does not know never reaches it.
  if (!CDlgPortSetup::IsTckIndexValid(nTckIndex)) nTckIndex = CDlgPortSetup::kDefaultTckIndex;
  std::unique_ptr<CJtagPort> pNew;
  const int nResult = CJtagPort::CreatePort(pNew, nCableType, static_cast<std::uint32_t>(nPodId), nPodIndex, m_nZoom,
                                            m_strWorkDir, nTckIndex, m_nEmu0State, m_nEmu1State);
  if (nResult != 1) {
    if (pNew) pNew->ClosePort();
    return 0;
  }
  m_pPort = std::move(pNew);
  return 1;
}

void CZelvorDoc::OnAddPort() {
  // The pod-unavailable answer starts the command over; only the user's Cancel
  // (or a pod that opens) ends the loop.
  for (;;) {
    if (m_bScriptPlaying) return;
    m_bPortChosen = 0;
    // AutoSelectUsbPod clears m_bAutoSelectPod, so only the first pass of this loop tries it.
    if (m_bAutoSelectPod) {
      m_bPortChosen = AutoSelectUsbPod();
      if (m_bPortChosen) return;
    }
    CDlgPortSetup dlg;
    // The dialog starts from m_nPortPod, m_nPodSpeed and m_nPortAddr, which ChangePort and
    // Preferences fill in.
    dlg.m_nCableType = m_nPortPod;
    dlg.m_bUsb = CJtagPort::IsUsbCableType(m_nPortPod);
    dlg.m_nTckIndex = m_nPodSpeed;
    dlg.m_nStoredPodId = m_nPortAddr;
    dlg.m_strProgramDir = m_strWorkDir;
    dlg.m_nEmu0State = m_nEmu0State;
    dlg.m_nEmu1State = m_nEmu1State;
    if (dlg.DoModal() != IDOK) return;

    dlg.FindPods();
    if (dlg.m_nPodCount <= 0) {
      ReleasePodSearch();
      ShowPodUnavailable();
      continue;
    }
    // A stored index out of range is clamped. For example, with 3 pods found, 0 becomes 1 and 5
    // becomes 3.
    int nPodIndex = std::clamp(dlg.m_nPodIndex, 1, dlg.m_nPodCount);
    if (dlg.m_nPodCount >= 2) {
      CDlgSelectUsbPod chooser;
      for (int i = 0; i < dlg.m_nPodCount; ++i) chooser.m_astrEntries.push_back(dlg.FormatPodEntry(i));
      chooser.m_nEntries = dlg.m_nPodCount;
      // Cancel, or a selection outside 1 to m_nPodCount, ends the command without a port.
      if (chooser.DoModal() != IDOK || chooser.m_nSelected < 1 || chooser.m_nSelected > dlg.m_nPodCount) {
        ReleasePodSearch();
        return;
      }
      nPodIndex = chooser.m_nSelected;
    }
    // Pod indexes are one-based, while m_anPodIds is zero-based.
    const int nPodId = dlg.m_anPodIds[static_cast<size_t>(nPodIndex - 1)];
    dlg.SetPodName(nPodId);
    // The EMU states are taken before the port opens, because the factory uses them. They are
    // restored if the open fails.
    const int nPrevEmu0 = m_nEmu0State;
    const int nPrevEmu1 = m_nEmu1State;
    m_nEmu0State = dlg.m_nEmu0State;
    m_nEmu1State = dlg.m_nEmu1State;
    if (CreateDocumentPort(dlg.m_nCableType, nPodId, nPodIndex, dlg.m_nTckIndex)) {
      m_nPortType = dlg.m_nCableType;
      m_nPodIndex = nPodIndex;
      m_nPodId = nPodId;
      m_strPodName = dlg.m_strPodName;
      m_bPortChosen = 1;
      m_nPodSpeed = CDlgPortSetup::IsTckIndexValid(dlg.m_nTckIndex) ? dlg.m_nTckIndex : CDlgPortSetup::kDefaultTckIndex;
      ApplyPortSettings();
      return;
    }
    m_nEmu0State = nPrevEmu0;
    m_nEmu1State = nPrevEmu1;
    ReleasePodSearch();
    ShowPodUnavailable();
  }
}

int CZelvorDoc::AutoSelectUsbPod() {
  std::vector<int> anIds;
  if (CJtagPort::CountPods(m_nPortType) > 0) anIds = CJtagPort::ListPodIds(m_nPortType);
  m_bPortChosen = m_bAutoSelectPod = 0;
  // Automatic selection runs only when m_bPodById is 1. The id list is read first, because the
  // flags are cleared regardless.
  if (m_bPodById != 1) {
    ReleasePodSearch();
    return 0;
  }
  const bool bPodType = CDlgPortSetup::IsPodCableType(m_nPortType);
  for (size_t i = 0; i < anIds.size(); ++i) {
    // On pod cable types, the first pass tries entries whose id equals m_nPodId; when m_strPodName
    // is empty, it tries every entry. For example, with ids {7, 12} and m_nPodId 12, index 2 is
    // tried.
    if (!((bPodType && anIds[i] == m_nPodId) || m_strPodName.empty())) continue;
    m_nPodIndex = static_cast<int>(i) + 1;
    if (CreateDocumentPort(m_nPortType, m_nPodId, m_nPodIndex, m_nPodSpeed)) {
      m_bPortChosen = 1;
      ApplyPortSettings();
      return 1;
    }
  }
  // The fallback pass tries each index in order, still passing m_nPodId, and the first one that
  // opens wins.
  for (size_t i = 0; i < anIds.size(); ++i) {
    m_nPodIndex = static_cast<int>(i) + 1;
    if (CreateDocumentPort(m_nPortType, m_nPodId, m_nPodIndex, m_nPodSpeed)) {
      if (m_nPodId == 0 && bPodType)
        m_strPodName = CDlgPortSetup::PodDisplayName(static_cast<int>(m_pPort->m_nPodId));
      m_bPortChosen = 1;
      ApplyPortSettings();
      return 1;
    }
  }
  ReleasePodSearch();
  return 0;
}

// This needs m_pPort set. The right, left and top extents grow to take in the port; the bottom
// extent is left unchanged.
void CZelvorDoc::ApplyPortSettings() {
  m_bDirty = 1;
  m_pPort->m_strPodName = m_strPodName;
  m_pPort->m_nGrid = m_nGridSize;
  m_bPortDefined = 1;
  ClearSelection();
  m_bViewChanged = 1;
  m_nExtentRight = std::max(m_nExtentRight, FarEdge(m_pPort->m_nX, m_pPort->m_nWidth));
  m_nExtentLeft = std::min(m_nExtentLeft, m_pPort->m_nX);
  m_nExtentTop = std::min(m_nExtentTop, m_pPort->m_nY);
}

void CZelvorDoc::ChangePort() {
  if (m_bScanning) {
    AfxMessageBox("You must turn off scanning before changing Port.", MB_ICONINFORMATION);
    return;
  }
  if (!m_pPort) return;
  CWaitCursor wait;
  const std::string strName = m_pPort->m_strPodName;
  const int nPodId = static_cast<int>(m_pPort->m_nPodId);
  const int nCableType = m_pPort->m_nCableType;
  const int nTckIndex = m_pPort->GetTckRateIndex();
  const int nPodIndex = m_nPodIndex;
  // The old port's settings are copied into the fields OnAddPort's dialog starts from, so it opens
  // on the current pod.
  m_nPortPod = nCableType;
  m_nPortAddr = nPodId;
  m_nPodSpeed = nTckIndex;
  m_strPortName = strName;
  m_bPortDefined = 0;
  // The port is closed and reset before OnAddPort runs, because ReleasePodSearch and
  // CreateDocumentPort both act on m_pPort.
  m_pPort->ClosePort();
  m_pPort.reset();
  OnAddPort();
  if (m_bPortChosen) return;
  // The factory opens a pod index whether or not a pod answers there, so the old
  // pod is looked for first; it is reopened where it is attached now.
  std::vector<int> anIds;
  if (CJtagPort::CountPods(nCableType) > 0) anIds = CJtagPort::ListPodIds(nCableType);
  auto found = std::find(anIds.begin(), anIds.end(), nPodId);
  // For example, with ids {4, 9} and an old id of 9, the pod is reopened at index 2. If the old id
  // is missing, no reopen is tried.
  const int nNowIndex = found != anIds.end() ? static_cast<int>(found - anIds.begin()) + 1 : nPodIndex;
  if (found != anIds.end() && CreateDocumentPort(nCableType, nPodId, nNowIndex, nTckIndex)) {
    m_nPodIndex = nNowIndex;
    m_bPortChosen = 1;
    ApplyPortSettings();
    return;
  }
  ReleasePodSearch();
  CDlgSelectPort dlg;
  dlg.m_strMessage = CDlgSelectPort::NoLongerAvailableMessage(strName);
  // OK starts the Add Port command over; Cancel leaves the document without a port.
  if (dlg.DoModal() == IDOK) OnAddPort();
  // The view keeps its own copy of the port's presence; it must learn the port is gone.
  if (!m_bPortChosen) m_bViewChanged = 1;
}

}  // namespace tavrin
