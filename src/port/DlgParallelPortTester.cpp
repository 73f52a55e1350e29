/*
 * Drives the parallel port tester from two tables indexed by pin number: kPins gives each pin's
 * signal, kind and register bit, and kControlIds gives its control. The layout and the message map
 * are generated once from those tables. A click on an output checkbox toggles m_anPin, updates the
 * data or control bit array and rewrites the whole register at base or base + 2. A 100 ms timer
 * reads the status register at base + 1 into the input pins. When HasRegisters is false, each
 * register access is skipped, yet clicks still change what is shown.
 */
#include "port/DlgParallelPortTester.h"

#include <string>
#include <vector>

#include "platform/Text.h"
#include "port/TesterLamp.h"

namespace tavrin {

namespace {

enum class PinKind { Output, Input, Ground };

// kind decides whether the pin is drawn as a checkbox or a lamp, and whether it is polled or
// written.
struct PinInfo {
  const char* szSignal;
  PinKind kind;
  int nBit;  // data or control bit of an output, status bit of an input
};

// Index = pin number. The "~" pins are inverted by the port's hardware; the
// tester shows register bits as they are.
constexpr PinInfo kPins[CDlgParallelPortTester::kPinCount + 1] = {
    {"", PinKind::Ground, -1},
    {"~C0", PinKind::Output, 0},
    {"D0", PinKind::Output, 0},
    {"D1", PinKind::Output, 1},
    {"D2", PinKind::Output, 2},
    {"D3", PinKind::Output, 3},
    {"D4", PinKind::Output, 4},
    {"D5", PinKind::Output, 5},
    {"D6", PinKind::Output, 6},
    {"D7", PinKind::Output, 7},
    {"S6", PinKind::Input, 6},
    {"~S7", PinKind::Input, 7},
    {"S5", PinKind::Input, 5},
    {"S4", PinKind::Input, 4},
    {"~C1", PinKind::Output, 1},
    {"S3", PinKind::Input, 3},
    {"C2", PinKind::Output, 2},
    {"~C3", PinKind::Output, 3},
    {"gnd", PinKind::Ground, -1},
    {"gnd", PinKind::Ground, -1},
    {"gnd", PinKind::Ground, -1},
    {"gnd", PinKind::Ground, -1},
    {"gnd", PinKind::Ground, -1},
    {"gnd", PinKind::Ground, -1},
    {"gnd", PinKind::Ground, -1},
    {"gnd", PinKind::Ground, -1},
};

// Same values as IDC_PIN1 to IDC_PIN25, so index n is pin n's control; index 0 is unused.
constexpr int kControlIds[CDlgParallelPortTester::kPinCount + 1] = {
    0,    1327, 1329, 1330, 1331, 1332, 1343, 1333, 1326, 1334, 1391, 1392, 1393,
    1394, 1357, 1395, 1359, 1360, 1390, 1389, 1388, 1387, 1386, 1385, 1341, 1339,
};

// Pins 2 to 9 carry D0 to D7; the other output pins (1, 14, 16, 17) are control bits C0 to C3.
constexpr bool IsDataPin(int nPin) { return nPin >= 2 && nPin <= 9; }

constexpr COLORREF kInputColor = RGB(255, 0, 0);
constexpr COLORREF kGroundColor = RGB(0, 160, 0);

}  // namespace

CDlgParallelPortTester::CDlgParallelPortTester(CDialog*) : CDialog(IDD) {}

// Returns 0 for any pin outside 1 to 25.
int CDlgParallelPortTester::PinControlId(int nPin) {
  return nPin >= 1 && nPin <= kPinCount ? kControlIds[nPin] : 0;
}

// Pin 1 has its own edit; pins 2 to 17 are consecutive, so pin 10 maps to 1369 + 8 = 1377. Ground
// pins 18 to 25 get 0.
int CDlgParallelPortTester::PinValueId(int nPin) {
  if (nPin == 1) return IDC_VALUE1;
  return nPin >= 2 && nPin <= 17 ? IDC_VALUE2 + (nPin - 2) : 0;
}

const DialogLayout& CDlgParallelPortTester::GetLayout() const {
  // The lambda runs once, on first call, and the static result is shared by every instance.
  static const DialogLayout layout = [] {
    DialogLayout l{IDD, "", {}};
    // Top row: pins 13 down to 1; bottom row: pins 25 down to 14.
    const auto addPin = [&l](int nPin, int nRow, int nCol) {
      const PinInfo& pin = kPins[nPin];
      l.controls.push_back({IDC_STATIC, ControlKind::Static, pin.szSignal, 0, nRow, nCol});
      // Output pins become checkboxes labelled with their number; inputs and grounds become
      // disabled pictures that OnInitDialog fills with lamps.
      if (pin.kind == PinKind::Output)
        l.controls.push_back({kControlIds[nPin], ControlKind::CheckBox, std::to_string(nPin), 0, nRow + 1, nCol});
      else
        l.controls.push_back({kControlIds[nPin], ControlKind::Picture, Format("PPT_PIN%d", nPin), 0, nRow + 1, nCol,
                              1, 1, CS_DISABLED});
      // Ground pins 18 to 25 get no value edit.
      if (const int nValueId = PinValueId(nPin))
        l.controls.push_back({nValueId, ControlKind::Edit, "", 0, nRow + 2, nCol, 1, 1, CS_READONLY, 2});
    };
    for (int nPin = 13; nPin >= 1; --nPin) addPin(nPin, 0, 13 - nPin);
    // The bottom row starts at row 3, below the top pins' three rows; pin 25 takes column 0 and
    // pin 14 column 11.
    for (int nPin = 25; nPin >= 14; --nPin) addPin(nPin, 3, 25 - nPin);
    // The legend starts at row 6, the first row after the bottom pins' edits.
    const std::vector<ControlLayout> rest = {
        {IDC_STATIC, ControlKind::Static, "BLUE = Output", 0, 6, 0, 1, 4},
        {IDC_STATIC, ControlKind::Static, "GREEN = Ground", 0, 6, 4, 1, 4},
        {IDC_STATIC, ControlKind::Static, "RED = Input", 0, 6, 8, 1, 4},
        {IDC_STATIC, ControlKind::Static, "Tilde \"~\" = Inverted Pin", 0, 7, 0, 1, 6},
        {IDC_STATIC, ControlKind::Static, "Click on Blue Buttons (output) to change state.", 0, 8, 0, 1, 9},
        {IDOK, ControlKind::PushButton, "OK", 0, 9, 9, 1, 2, CS_DEFAULT},
        {IDHELP, ControlKind::PushButton, "Help", 0, 9, 11, 1, 2},
    };
    l.controls.insert(l.controls.end(), rest.begin(), rest.end());
    return l;
  }();
  return layout;
}

const CDialog::MessageMap& CDlgParallelPortTester::GetMessageMap() const {
  // Only output pins get an entry, and each lambda captures its pin so that one handler serves all
  // nine.
  static const MessageMap map = [] {
    MessageMap m;
    for (int nPin = 1; nPin <= kPinCount; ++nPin) {
      if (kPins[nPin].kind != PinKind::Output) continue;
      m.push_back(MessageEntry{kControlIds[nPin], BN_CLICKED,
                               [nPin](CDialog& d) { static_cast<CDlgParallelPortTester&>(d).OnOutputPin(nPin); }});
    }
    return m;
  }();
  return map;
}

bool CDlgParallelPortTester::HasRegisters() const {
  // Address 0 is what an opener that knows no port leaves; no parallel port lives there.
  return m_pIo != nullptr && (m_nBaseAddress & 0xFFFF) != 0;
}

int CDlgParallelPortTester::OnInitDialog() {
  CDialog::OnInitDialog();
  CenterWindow();
  // Only the low 16 bits are shown: a base of 0x378 gives the caption "Parallel Port Tester for
  // Port: 0x378".
  SetWindowText(Format("Parallel Port Tester for Port: 0x%x", static_cast<unsigned>(m_nBaseAddress & 0xFFFF)));
  m_bmpInput = MakeTesterLamp(kInputColor);
  m_bmpGround = MakeTesterLamp(kGroundColor);
  for (int nPin = 1; nPin <= kPinCount; ++nPin) {
    if (kPins[nPin].kind == PinKind::Input) SetPicture(kControlIds[nPin], &m_bmpInput);
    if (kPins[nPin].kind == PinKind::Ground) SetPicture(kControlIds[nPin], &m_bmpGround);
  }
  // Zeroing the arrays makes every edit and checkbox show 0; the registers themselves are not
  // written here.
  m_anPin.fill(0);
  m_anPrevPin.fill(0);
  m_anDataBit.fill(0);
  m_anControlBit.fill(0);
  for (int nPin = 1; nPin <= kPinCount; ++nPin) {
    if (kPins[nPin].kind == PinKind::Output) CheckDlgButton(kControlIds[nPin], 0);
    if (PinValueId(nPin)) ShowPinValue(nPin);
  }
  // Started after the pins are set up, so the first tick finds initialised arrays.
  SetTimer(kTimerId, kPollMs);
  return 1;
}

void CDlgParallelPortTester::ShowPinValue(int nPin) {
  SetDlgItemText(PinValueId(nPin), m_anPin[static_cast<size_t>(nPin)] ? "1" : "0");
}

// Without registers it returns at once, so the input pins stay 0. Otherwise one status read serves
// every input pin. With a status of 0x40, pin 10 (S6) reads 1 and pin 11 (~S7, bit 7) reads 0.
void CDlgParallelPortTester::OnTimer(unsigned) {
  if (!HasRegisters()) return;
  const int nStatus = m_pIo->Inp(static_cast<std::uint16_t>(m_nBaseAddress + 1));
  for (int nPin = 1; nPin <= kPinCount; ++nPin) {
    if (kPins[nPin].kind != PinKind::Input) continue;
    const auto n = static_cast<size_t>(nPin);
    m_anPrevPin[n] = m_anPin[n];
    m_anPin[n] = (nStatus >> kPins[nPin].nBit) & 1;
    // The edit is rewritten only when the bit changed since the last tick.
    if (m_anPin[n] != m_anPrevPin[n]) ShowPinValue(nPin);
  }
}

// Ids of ground and input pins, and numbers outside 1 to 25, are ignored. The checkbox and the
// edit are updated even when no register is reachable.
void CDlgParallelPortTester::OnOutputPin(int nPin) {
  if (nPin < 1 || nPin > kPinCount || kPins[nPin].kind != PinKind::Output) return;
  const auto n = static_cast<size_t>(nPin);
  m_anPin[n] = m_anPin[n] ? 0 : 1;
  CheckDlgButton(kControlIds[nPin], m_anPin[n]);
  ShowPinValue(nPin);
  if (IsDataPin(nPin)) {
    m_anDataBit[static_cast<size_t>(kPins[nPin].nBit)] = m_anPin[n];
    WriteDataRegister();
  } else {
    // Pins 1, 14, 16 and 17 set control bits 0, 1, 2 and 3.
    m_anControlBit[static_cast<size_t>(kPins[nPin].nBit)] = m_anPin[n];
    WriteControlRegister();
  }
}

// Every write rebuilds the whole byte from all eight bits: with only D2 set, 0x04 goes to the base
// address.
void CDlgParallelPortTester::WriteDataRegister() {
  if (!HasRegisters()) return;
  int nValue = 0;
  for (int nBit = 0; nBit < 8; ++nBit) nValue |= m_anDataBit[static_cast<size_t>(nBit)] << nBit;
  m_pIo->Outp(static_cast<std::uint16_t>(m_nBaseAddress), static_cast<std::uint8_t>(nValue));
}

// Only the low four bits come from the array, and the upper four are written as 0; with C0 and C2
// set, 0x05 goes to base + 2.
void CDlgParallelPortTester::WriteControlRegister() {
  if (!HasRegisters()) return;
  int nValue = 0;
  for (int nBit = 0; nBit < 4; ++nBit) nValue |= m_anControlBit[static_cast<size_t>(nBit)] << nBit;
  m_pIo->Outp(static_cast<std::uint16_t>(m_nBaseAddress + 2), static_cast<std::uint8_t>(nValue));
}

// The poll belongs to the window: it stops when the window goes.
void CDlgParallelPortTester::OnOK() {
  KillTimer(kTimerId);
  EndDialog(IDOK);
}

void CDlgParallelPortTester::OnCancel() {
  KillTimer(kTimerId);
  EndDialog(IDCANCEL);
}

}  // namespace tavrin
