/*
 * Opens one JTAG port for the configured cable type, pod id, pod index and TCK index when the
 * dialog starts, and ends the dialog if that open fails. The radio pairs drive TCK, TMS and TDI
 * through that port. Read TDO shows one of three lamps, and Pod Info fills the list with the
 * port's info text split into lines. The dialog holds the port in m_pPort and releases it
 * (ClosePort, then reset) before reopening, on OK, on Cancel and on destruction. Each pin handler
 * checks m_pPort, so with no port the radio buttons still change and nothing is driven.
 */
#include "port/DlgPodTester.h"

#include "port/JtagPort.h"
#include "port/TesterLamp.h"

namespace tavrin {

namespace {

// The Pod Tester opens its port at zoom 2: the port's icon is never drawn here,
// but the port reads the location file of its zoom all the same.
constexpr int kTesterZoom = 2;

}  // namespace

CDlgPodTester::CDlgPodTester(CDialog*) : CDialog(IDD) {}

// Closes the port even when the dialog ended without OK or Cancel.
CDlgPodTester::~CDlgPodTester() { ReleasePort(); }

// An unknown type gives an empty name, so the label reads just "Pod: "; types 9 and 12 share one
// name.
std::string CDlgPodTester::CableTypeName(int nCableType) {
  switch (nCableType) {
    case 0: return "Brolvane Wendrake";
    case 1: return "Xilinx Parallel Cable III";
    case 2: return "Lattice Parallel Cable";
    case 3: return "Altera Byte Blaster";
    case 4: return "Tavrin Parallel Cable";
    case 5: return "Digilent JTAG USB";
    case 6: return "Altera USB Blaster";
    case 7: return "Xilinx Parallel Cable IV";
    case 8: return "Xilinx Platform USB Cable";
    case 9: case 12: return "Amontec JTAG Key";
    case 10: return "Spectrum Digital USB Plus";
    case 11: return "Analog Devices HPUSB-ICE";
    case kCableUsb2Pod: return "Brolvane USB 2.0";
    case kCableUsbPod: return "Brolvane USB";
    case 96: return "Brolvane Vorrel";
    default: return {};
  }
}

// Built once on first call and shared by every instance.
const DialogLayout& CDlgPodTester::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Pod Tester",
      {
          {IDC_POD_NAME, ControlKind::Edit, "", 0, 0, 0, 1, 4, CS_READONLY, 36},
          {IDC_POD_ID, ControlKind::Edit, "", 0, 1, 0, 1, 4, CS_READONLY, 36},
          {IDC_STATIC, ControlKind::Static, "TCK:", 0, 2, 0},
          {IDC_TCK_ON, ControlKind::Radio, "ON", 0, 2, 1, 1, 1, CS_GROUP},
          {IDC_TCK_OFF, ControlKind::Radio, "OFF", 0, 2, 2},
          {IDC_STATIC, ControlKind::Static, "TMS:", 0, 3, 0},
          {IDC_TMS_ON, ControlKind::Radio, "ON", 0, 3, 1, 1, 1, CS_GROUP},
          {IDC_TMS_OFF, ControlKind::Radio, "OFF", 0, 3, 2},
          {IDC_STATIC, ControlKind::Static, "TDI:", 0, 4, 0},
          {IDC_TDI_ON, ControlKind::Radio, "ON", 0, 4, 1, 1, 1, CS_GROUP},
          {IDC_TDI_OFF, ControlKind::Radio, "OFF", 0, 4, 2},
          {IDC_READ_TDO, ControlKind::PushButton, "Read TDO", 0, 5, 0},
          {IDC_TDO_ON, ControlKind::Picture, "TDO_ON", 0, 5, 1, 1, 1, CS_DISABLED},
          {IDC_TDO_OFF, ControlKind::Picture, "TDO_OFF", 0, 5, 2, 1, 1, CS_DISABLED},
          {IDC_TDO_BLANK, ControlKind::Picture, "TDO_BLANK", 0, 5, 3, 1, 1, CS_DISABLED},
          {IDC_POD_INFO, ControlKind::PushButton, "Pod Info", 0, 6, 0},
          {IDC_INFO_LIST, ControlKind::ListBox, "", 0, 7, 0, 1, 4, 0, 36, 5},
          {IDOK, ControlKind::PushButton, "OK", 0, 8, 2, 1, 1, CS_DEFAULT},
          {IDHELP, ControlKind::PushButton, "Help", 0, 8, 3},
      },
  };
  return layout;
}

const CDialog::MessageMap& CDlgPodTester::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_TCK_ON, BN_CLICKED, &CDlgPodTester::OnTckOn),
      On(IDC_TCK_OFF, BN_CLICKED, &CDlgPodTester::OnTckOff),
      On(IDC_TMS_ON, BN_CLICKED, &CDlgPodTester::OnTmsOn),
      On(IDC_TMS_OFF, BN_CLICKED, &CDlgPodTester::OnTmsOff),
      On(IDC_TDI_ON, BN_CLICKED, &CDlgPodTester::OnTdiOn),
      On(IDC_TDI_OFF, BN_CLICKED, &CDlgPodTester::OnTdiOff),
      On(IDC_READ_TDO, BN_CLICKED, &CDlgPodTester::OnReadTdo),
      On(IDC_POD_INFO, BN_CLICKED, &CDlgPodTester::OnPodInfo),
  };
  return map;
}

int CDlgPodTester::OnInitDialog() {
  CDialog::OnInitDialog();
  // Drops any port left from an earlier open on the same object before CreatePort fills m_pPort.
  ReleasePort();
  const int nResult = CJtagPort::CreatePort(m_pPort, m_nCableType, static_cast<std::uint32_t>(m_nPodId), m_nPodIndex,
                                            kTesterZoom, m_strProgramDir, m_nTckIndex, 0, 0);
  // Only a result of 1 counts as success; any other value ends the dialog.
  if (nResult != 1) {
    // A port that failed to open may still hold the pod library.
    ReleasePort();
    MessageBox("ERROR: Can't open port to test.", "", MB_OK);
    EndDialog(IDCANCEL);
    // Returns before the labels and lamps are set, since the dialog is already ending.
    return 1;
  }
  SetDlgItemText(IDC_POD_NAME, "Pod: " + CableTypeName(m_nCableType));
  SetDlgItemText(IDC_POD_ID, "Pod ID: " + m_strPodEntry);
  m_bmpTdoOn = MakeTesterLamp(kTesterLampHigh);
  m_bmpTdoOff = MakeTesterLamp(kTesterLampLow);
  m_bmpTdoBlank = MakeTesterLamp(kTesterLampBlank);
  SetPicture(IDC_TDO_ON, &m_bmpTdoOn);
  SetPicture(IDC_TDO_OFF, &m_bmpTdoOff);
  SetPicture(IDC_TDO_BLANK, &m_bmpTdoBlank);
  // The blank lamp stays shown until the first Read TDO.
  ShowTdo(IDC_TDO_BLANK);
  return 1;
}

// Both buttons of the pair are set explicitly, so exactly one of them shows checked.
void CDlgPodTester::SetPair(int nOnId, int nOffId, bool bOn) {
  CheckDlgButton(nOnId, bOn ? 1 : 0);
  CheckDlgButton(nOffId, bOn ? 0 : 1);
}

void CDlgPodTester::OnTckOn() {
  SetPair(IDC_TCK_ON, IDC_TCK_OFF, true);
  if (m_pPort) m_pPort->SetTckHigh();
}

void CDlgPodTester::OnTckOff() {
  SetPair(IDC_TCK_ON, IDC_TCK_OFF, false);
  if (m_pPort) m_pPort->SetTckLow();
}

void CDlgPodTester::OnTmsOn() {
  SetPair(IDC_TMS_ON, IDC_TMS_OFF, true);
  if (m_pPort) m_pPort->SetTmsHigh();
}

void CDlgPodTester::OnTmsOff() {
  SetPair(IDC_TMS_ON, IDC_TMS_OFF, false);
  if (m_pPort) m_pPort->SetTmsLow();
}

void CDlgPodTester::OnTdiOn() {
  SetPair(IDC_TDI_ON, IDC_TDI_OFF, true);
  if (m_pPort) m_pPort->SetTdiHigh();
}

void CDlgPodTester::OnTdiOff() {
  SetPair(IDC_TDI_ON, IDC_TDI_OFF, false);
  if (m_pPort) m_pPort->SetTdiLow();
}

// Exactly one of the three lamps is visible after each call.
void CDlgPodTester::ShowTdo(int nShownId) {
  for (int nId : {IDC_TDO_ON, IDC_TDO_OFF, IDC_TDO_BLANK})
    GetDlgItem(nId)->ShowWindow(nId == nShownId ? SW_SHOW : SW_HIDE);
}

void CDlgPodTester::OnReadTdo() {
  if (!m_pPort) return;
  // Any positive read shows ON; 0 or a negative value shows OFF.
  ShowTdo(m_pPort->ReadTdo() > 0 ? IDC_TDO_ON : IDC_TDO_OFF);
}

// Splits on LF and strips a CR just before it. "a\r\nb\n" gives {"a", "b"}, "a\n\nb" keeps its
// empty middle line, and an empty text gives no lines. A CR on a last line with no LF stays in
// place.
std::vector<std::string> CDlgPodTester::PodInfoLines(const std::string& strInfo) {
  std::vector<std::string> astrLines;
  // A break that ends the text leaves no empty entry behind it; a CR LF break
  // is one break.
  std::size_t nStart = 0;
  while (nStart < strInfo.size()) {
    std::size_t nBreak = strInfo.find('\n', nStart);
    const bool bLast = nBreak == std::string::npos;
    if (bLast) nBreak = strInfo.size();
    std::size_t nEnd = nBreak;
    if (!bLast && nEnd > nStart && strInfo[nEnd - 1] == '\r') --nEnd;
    astrLines.push_back(strInfo.substr(nStart, nEnd - nStart));
    nStart = nBreak + 1;
  }
  return astrLines;
}

void CDlgPodTester::OnPodInfo() {
  // The list is cleared before the port check, so with no port it is left empty.
  CListBox list = GetListBox(IDC_INFO_LIST);
  list.ResetContent();
  if (!m_pPort) return;
  std::string strInfo;
  m_pPort->GetPodInfo(strInfo);
  for (const std::string& strLine : PodInfoLines(strInfo)) list.AddString(strLine);
}

// Calling it again does nothing, so OK, Cancel and the destructor can each call it.
void CDlgPodTester::ReleasePort() {
  if (!m_pPort) return;
  m_pPort->ClosePort();
  m_pPort.reset();
}

void CDlgPodTester::OnOK() {
  ReleasePort();
  EndDialog(IDOK);
}

void CDlgPodTester::OnCancel() {
  ReleasePort();
  EndDialog(IDCANCEL);
}

}  // namespace tavrin
