/*
 * Runs the Port Setup dialog for the two USB pod cable types only. OnInitDialog and
 * OnSelectCableType put the controls into the same state: a placeholder in the port list, the
 * other cable radios hidden, and the TCK combo filled with the type's eight rate names. OK then
 * stores the chosen rate index. FindPods, run on the closed dialog, counts and lists the attached
 * pods and maps the stored pod id to a 1-based index. OnTest reuses FindPods, asks through
 * CDlgSelectUsbPod when several pods answer, and hands the chosen pod to CDlgPodTester; it closes
 * the pod library itself on the paths where no tester opens.
 */
#include "port/DlgPortSetup.h"

#include <algorithm>

#include "platform/Text.h"
#include "platform/Ui.h"
#include "port/DlgPodTester.h"
#include "port/DlgSelectUsbPod.h"
#include "port/JtagPort.h"
#include "port/PodUsbPort.h"
#include "port/jtagio/jtagio.h"

namespace tavrin {

namespace {

// Radios of the other cable kinds, kept in the template but never offered.
constexpr int kOtherCableRadios[] = {1863, 1864, 1873, 1865, 1866, 1874, 1872,
                                     1875, 1878, 1877, 1870, 1876, 1868, 1869};

// %X is applied to the unsigned value: id 255 gives "FF", so PodDisplayName shows "usbMyrtak: FF"
// and PodEntryText shows "usbMyrtak (FF)".
std::string HexDigits(int nPodId) { return Format("%X", static_cast<unsigned>(nPodId)); }

}  // namespace

CDlgPortSetup::CDlgPortSetup(CDialog*) : CDialog(IDD) {}

const DialogLayout& CDlgPortSetup::GetLayout() const {
  // Built once, on the first call. The two pod radios sit on rows 0 and 1, the other cable radios
  // on rows 2 to 15, and the OK, Cancel and Help row at 16, below them all.
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "Port Setup", {}};
    l.controls = {
        {IDC_USB, ControlKind::Radio, "Brolvane USB", 0, 0, 0, 1, 1, CS_GROUP},
        {IDC_USB2, ControlKind::Radio, "Brolvane USB 2.0", 0, 1, 0},
    };
    const char* const names[] = {"Tavrin", "Xilinx PIII/PIV", "Xilinx PIV High Speed", "Altera ByteBlasterMV/II",
                                 "Lattice", "Xilinx Platform Cable USB", "Altera USB Blaster", "Amontec JTAG key",
                                 "Amontec JTAG key 2/2P", "Analog Devices HPUSB-ICE", "Digilent JTAG-USB",
                                 "Spectrum Digital USB Plus", "R", "W"};
    // names is indexed by the radio's position, so both arrays must keep the same length (14 each)
    // and the same order.
    for (size_t i = 0; i < std::size(kOtherCableRadios); ++i)
      l.controls.push_back({kOtherCableRadios[i], ControlKind::Radio, names[i], 0, static_cast<int>(2 + i), 0, 1, 1,
                            CS_HIDDEN | CS_DISABLED});
    const std::vector<ControlLayout> rest = {
        {IDC_PORT_GROUP, ControlKind::GroupBox, "Select Port/Address", 0, 0, 1, 4, 2},
        {IDC_PORT_LIST, ControlKind::ListBox, "", IDC_PORT_GROUP, 0, 0, 1, 2, 0, 24, 4},
        {IDC_TCK_LABEL, ControlKind::Static, "TCK Rate:", 0, 4, 1},
        {IDC_TCK_RATE, ControlKind::ComboBox, "", 0, 4, 2, 1, 1, 0, 14},
        {IDC_EMU0_LABEL, ControlKind::Static, "Emu0:", 0, 5, 1, 1, 1, CS_HIDDEN},
        {IDC_EMU0, ControlKind::ComboBox, "", 0, 5, 2, 1, 1, CS_HIDDEN},
        {IDC_EMU1_LABEL, ControlKind::Static, "Emu1:", 0, 6, 1, 1, 1, CS_HIDDEN},
        {IDC_EMU1, ControlKind::ComboBox, "", 0, 6, 2, 1, 1, CS_HIDDEN},
        {IDC_FIND_POD, ControlKind::PushButton, "Find Digilent Pods", 0, 7, 1, 1, 1, CS_HIDDEN},
        {IDC_TEST, ControlKind::PushButton, "Test", 0, 7, 2, 1, 1, CS_HIDDEN},
        {IDC_OK_BUTTON, ControlKind::PushButton, "OK", 0, 16, 1, 1, 1, CS_DEFAULT | CS_DISABLED},
        {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 16, 2},
        {IDHELP, ControlKind::PushButton, "Help", 0, 16, 3},
    };
    l.controls.insert(l.controls.end(), rest.begin(), rest.end());
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CDlgPortSetup::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_USB, BN_CLICKED, &CDlgPortSetup::OnSelectUsb),
      On(IDC_USB2, BN_CLICKED, &CDlgPortSetup::OnSelectUsb2),
      On(IDC_OK_BUTTON, BN_CLICKED, &CDlgPortSetup::OnOkButton),
      On(IDC_TEST, BN_CLICKED, &CDlgPortSetup::OnTest),
  };
  return map;
}

bool CDlgPortSetup::IsPodCableType(int nCableType) {
  return nCableType == kCableUsbPod || nCableType == kCableUsb2Pod;
}

std::string CDlgPortSetup::TckRateText(int nCableType, int nIndex) {
  if (!IsTckIndexValid(nIndex)) return {};
  return CPodUsbPort::TckRateName(nCableType, nIndex);
}

std::string CDlgPortSetup::PodDisplayName(int nPodId) { return "usbMyrtak: " + HexDigits(nPodId); }
std::string CDlgPortSetup::PodEntryText(int nPodId) { return "usbMyrtak (" + HexDigits(nPodId) + ")"; }

int CDlgPortSetup::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // Only the two pods are offered; a stored type of any other cable starts on the USB pod.
  if (!IsPodCableType(m_nCableType)) m_nCableType = kCableUsbPod;
  // m_bUsb comes out 1 for either pod type, and those are the only types left after the check
  // above.
  m_bUsb = CJtagPort::IsUsbCableType(m_nCableType);
  m_nParallelPortCount = 0;
  // No pods are searched here. The list holds one placeholder entry and the count says one;
  // FindPods does the search after the dialog closes.
  m_nPodCount = 1;
  CListBox list = GetListBox(IDC_PORT_LIST);
  list.ResetContent();
  list.AddString(kHitOkEntry);
  GetDlgItem(IDC_PORT_GROUP)->EnableWindow(0);
  // A stored index below 1, such as the member's starting value of -1, becomes the first pod.
  if (m_nPodIndex < 1) m_nPodIndex = 1;
  list.SetCurSel(0);
  GetDlgItem(IDC_OK_BUTTON)->EnableWindow(1);
  GetDlgItem(IDC_TEST)->EnableWindow(1);
  CheckDlgButton(IDC_USB, m_nCableType == kCableUsbPod);
  CheckDlgButton(IDC_USB2, m_nCableType == kCableUsb2Pod);
  GetDlgItem(IDC_TCK_LABEL)->EnableWindow(1);
  GetDlgItem(IDC_TCK_RATE)->EnableWindow(1);
  for (int id : {IDC_EMU0_LABEL, IDC_EMU0, IDC_EMU1_LABEL, IDC_EMU1, IDC_FIND_POD}) GetDlgItem(id)->EnableWindow(0);
  FillTckRateList();
  // The layout already hides and disables these radios; unchecking them keeps a stale check from
  // showing.
  for (int id : kOtherCableRadios) {
    CheckDlgButton(id, 0);
    GetDlgItem(id)->EnableWindow(0);
    GetDlgItem(id)->ShowWindow(SW_HIDE);
  }
  return 1;
}

// Puts the controls into the state OnInitDialog gives the chosen type. In addition, the TCK index
// goes back to the default and the combo is refilled with the new type's rate names.
void CDlgPortSetup::OnSelectCableType(int nRadioId) {
  CheckDlgButton(IDC_USB, nRadioId == IDC_USB);
  CheckDlgButton(IDC_USB2, nRadioId == IDC_USB2);
  // Any radio id other than IDC_USB2 selects the USB pod.
  m_nCableType = nRadioId == IDC_USB2 ? kCableUsb2Pod : kCableUsbPod;
  m_bUsb = 1;
  GetDlgItem(IDC_FIND_POD)->EnableWindow(0);
  CListBox list = GetListBox(IDC_PORT_LIST);
  list.ResetContent();
  list.AddString(kHitOkEntry);
  GetDlgItem(IDC_PORT_GROUP)->EnableWindow(0);
  GetDlgItem(IDC_OK_BUTTON)->EnableWindow(1);
  GetDlgItem(IDC_TEST)->EnableWindow(1);
  GetDlgItem(IDC_TCK_LABEL)->EnableWindow(1);
  GetDlgItem(IDC_TCK_RATE)->EnableWindow(1);
  for (int id : {IDC_EMU0_LABEL, IDC_EMU0, IDC_EMU1_LABEL, IDC_EMU1}) GetDlgItem(id)->EnableWindow(0);
  m_nTckIndex = kDefaultTckIndex;
  FillTckRateList();
}

void CDlgPortSetup::FillTckRateList() {
  CComboBox combo = GetComboBox(IDC_TCK_RATE);
  combo.ResetContent();
  // Index n goes to combo position n - 1, so the default index 4 sits at position 3.
  for (int n = 1; n <= kTckRateCount; ++n) combo.AddString(TckRateText(m_nCableType, n));
  // An index from an old file or profile that names no rate shows the default
  // rate, the one OK will then take.
  combo.SetCurSel((IsTckIndexValid(m_nTckIndex) ? m_nTckIndex : kDefaultTckIndex) - 1);
}

void CDlgPortSetup::OnOkButton() {
  CWaitCursor wait;
  // USB cables start on the first pod; FindPods may change this later from the stored pod id.
  if (m_bUsb) m_nPodIndex = 1;
  const int nSel = GetComboBox(IDC_TCK_RATE).GetCurSel();
  // Without a chosen rate the pod would be asked for rate 0, which it has not.
  m_nTckIndex = nSel >= 0 ? nSel + 1 : kDefaultTckIndex;
  m_nEmu0State = m_nEmu1State = 0;
  EndDialog(IDOK);
}

void CDlgPortSetup::FindPods() {
  // CountPods loads and closes the libraries itself; ListPodIds then leaves the type's library
  // loaded.
  m_nPodCount = CJtagPort::CountPods(m_nCableType);
  m_anPodIds.clear();
  // A negative count is kept as 0, and the id list stays empty.
  if (m_nPodCount <= 0) {
    m_nPodCount = 0;
    return;
  }
  m_anPodIds = CJtagPort::ListPodIds(m_nCableType);
  // Both walk the same records; should a pod come or go between them, only the
  // pods both saw are offered.
  m_nPodCount = std::min(m_nPodCount, static_cast<int>(m_anPodIds.size()));
  m_anPodIds.resize(static_cast<size_t>(m_nPodCount));
  if (!IsPodCableType(m_nCableType)) return;
  // The stored id sets the index only when it is found; otherwise m_nPodIndex keeps its value. For
  // example, ids {0x12, 0x34} with stored id 0x34 give index 2.
  auto it = std::find(m_anPodIds.begin(), m_anPodIds.end(), m_nStoredPodId);
  if (it != m_anPodIds.end()) m_nPodIndex = static_cast<int>(it - m_anPodIds.begin()) + 1;
}

void CDlgPortSetup::SetPodName(int nPodId) {
  if (IsPodCableType(m_nCableType)) m_strPodName = PodDisplayName(nPodId);
}

std::string CDlgPortSetup::FormatPodEntry(int nPosition) const {
  // A position outside the id list, or a type other than the two pods, gives empty text.
  if (!IsPodCableType(m_nCableType) || nPosition < 0 || nPosition >= static_cast<int>(m_anPodIds.size())) return {};
  return PodEntryText(m_anPodIds[static_cast<size_t>(nPosition)]);
}

void CDlgPortSetup::ShowPodUnavailable() {
  AfxMessageBox(std::string("The selected USB Pod is unavailable.\n") + "Please make sure:\n" +
                    "- Pod is connected\n" + "- Pod has power\n" + "- Target has power\n" + "- TRST is not active",
                MB_OK);
}

void CDlgPortSetup::OnTest() {
  FindPods();
  // Port Setup runs only while the document has no port, so the library the
  // search left loaded serves nobody once the test is over.
  if (m_nPodCount <= 0) {
    jtagio_close_pod_library();
    ShowPodUnavailable();
    return;
  }
  // A single pod is used without asking. Two or more open the chooser, with one entry per pod in
  // list order.
  int nPodIndex = 1;
  if (m_nPodCount >= 2) {
    CDlgSelectUsbPod chooser;
    for (int i = 0; i < m_nPodCount; ++i) chooser.m_astrEntries.push_back(FormatPodEntry(i));
    chooser.m_nEntries = m_nPodCount;
    // Cancel, or a chosen number outside 1 to the pod count, ends the test with the library closed
    // and no tester opened.
    if (chooser.DoModal() != IDOK || chooser.m_nSelected < 1 || chooser.m_nSelected > m_nPodCount) {
      jtagio_close_pod_library();
      return;
    }
    nPodIndex = chooser.m_nSelected;
  }
  // nPodIndex is 1-based, so the id sits at position nPodIndex - 1; the entry text below uses the
  // same position.
  const int nPodId = m_anPodIds[static_cast<size_t>(nPodIndex - 1)];
  SetPodName(nPodId);
  CDlgPodTester tester;
  tester.m_nPodId = nPodId;
  tester.m_strPodName = m_strPodName;
  tester.m_nCableType = m_nCableType;
  tester.m_nPodIndex = nPodIndex;
  tester.m_strPodEntry = FormatPodEntry(nPodIndex - 1);
  tester.m_strProgramDir = m_strProgramDir;
  // An index that names no rate is replaced by the default, the same rate FillTckRateList would
  // show.
  tester.m_nTckIndex = IsTckIndexValid(m_nTckIndex) ? m_nTckIndex : kDefaultTckIndex;
  tester.DoModal();
}

}  // namespace tavrin
