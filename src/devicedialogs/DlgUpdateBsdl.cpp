/*
 * Loads a replacement BSDL file and reports how it differs from the device already in place.
 * OnSelectNewBsdl builds a CScanObj from the chosen file, names its IDCODE manufacturers from
 * m_aJedecMfr and hands it to CompareBsdlDevices. That method writes discrepancy lines into
 * m_astrDiscrepancies and the list box, matching pins by number or by name as the radio buttons
 * set m_nRebindOption. OK ends with IDOK only while a valid new device is held, and the opener
 * then takes it from m_pNewDevice.
 */
#include "devicedialogs/DlgUpdateBsdl.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "device/ScanObj.h"
#include "devicedialogs/DlgSyntaxErrors.h"
#include "platform/CommonDialogs.h"
#include "platform/DateLine.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace {

// The template's group boxes have no id; these only let the layout hold the
// controls inside them.
enum : int { IDC_OPTIONS_GROUP = 0xE001, IDC_UPDATE_DISCREPANCY_GROUP };

// The stated pin count, kept within the pins actually held so indexing never runs past them.
int PinCount(const CScanObj& device) {
  return std::clamp(device.m_nPins, 0, static_cast<int>(device.m_ppPins.size()));
}

// The same bound for IDCODE entries.
int IdCodeCount(const CScanObj& device) {
  return std::clamp(device.m_nIdCodeCount, 0, static_cast<int>(device.m_aIdCode.size()));
}

// Pins match by name only for kRebindByName; every other option value matches by number.
const std::string& PinKey(const CScanPin& pin, int nRebindOption) {
  return nRebindOption == CDlgUpdateBsdl::kRebindByName ? pin.m_strName : pin.m_strNumber;
}

// Three lines for one IDCODE entry, each starting with pszWhich, such as Old or New.
void AddIdCodeLines(std::vector<std::string>& astrLines, const char* pszWhich, const IdCodeEntry& entry) {
  const std::string strWhich = pszWhich;
  astrLines.push_back(strWhich + " IDCODE Manufacturer: " + entry.m_strMfrName);
  astrLines.push_back(strWhich + " IDCODE Part Number: " + entry.m_strPartNumber);
  astrLines.push_back(strWhich + " IDCODE Version: " + entry.m_strVersion);
}

// The keys of a's pins that no pin of b has, under the header, kKeysPerLine to a line.
void AddMissingPins(std::vector<std::string>& astrLines, const CScanObj& a, const CScanObj& b, int nRebindOption,
                    const char* pszHeader) {
  // b's keys go into a set so each of a's pins is checked with one lookup.
  std::unordered_set<std::string> keysOfB;
  for (int i = 0; i < PinCount(b); ++i) keysOfB.insert(PinKey(b.m_ppPins[static_cast<size_t>(i)], nRebindOption));
  std::string strLine;
  int nOnLine = 0;
  bool bHeader = false;
  for (int i = 0; i < PinCount(a); ++i) {
    const std::string& strKey = PinKey(a.m_ppPins[static_cast<size_t>(i)], nRebindOption);
    // A key in a that b lacks is listed each time it occurs, duplicates included.
    if (keysOfB.count(strKey)) continue;
    // The header goes in once, and only if some pin is missing.
    if (!bHeader) {
      astrLines.push_back(pszHeader);
      bHeader = true;
    }
    strLine += strKey + "   ";
    // If kKeysPerLine were 4, seven missing keys would give a full line of four, then a line of
    // three.
    if (++nOnLine == CDlgUpdateBsdl::kKeysPerLine) {
      astrLines.push_back(strLine);
      strLine.clear();
      nOnLine = 0;
    }
  }
  // Flushes the last, partly filled line.
  if (nOnLine > 0) astrLines.push_back(strLine);
}

std::string ModeWord(int nMode) {
  switch (nMode) {
    case CScanObj::kModeBypass: return "Bypass";
    case CScanObj::kModeSamplePreload: return "Sample/Preload";
    case CScanObj::kModeExtest: return "Extest";
    case CScanObj::kModeIntest: return "Intest";
    case CScanObj::kModeIdcode: return "IDCODE";
    // Unknown codes print as their number, so no change is hidden.
    default: return std::to_string(nMode);
  }
}

std::string ExtestDriveWord(int nExtestApply) {
  switch (nExtestApply) {
    // These three codes have no named constants here; the words are tied to 0, 1 and 2.
    case 0: return "Apply switch values, freeze all other pins";
    case 1: return "Apply switch values, force all other pins safe";
    case 2: return "Force all pins and switches safe";
    default: return std::to_string(nExtestApply);
  }
}

std::string IntegrityWord(int nIntegrityTest) {
  switch (nIntegrityTest) {
    case CScanObj::kIntegrityOff: return "Off";
    case CScanObj::kIntegrityMinimal: return "Minimal";
    case CScanObj::kIntegrityFull: return "Full";
    default: return std::to_string(nIntegrityTest);
  }
}

// The replacement keeps none of the old device's operating settings: the new
// device starts with those it was built with. A board driven in EXTEST stops
// being driven, so each setting that changes is said, not left to be found.
void AddResetSettings(std::vector<std::string>& astrLines, const CScanObj& a, const CScanObj& b) {
  // Each row pairs the old and new value with the function that turns it into words.
  const struct {
    const char* pszName;
    int nOld;
    int nNew;
    std::string (*pfnWord)(int);
  } settings[] = {
      {"Mode", a.m_nMode, b.m_nMode, ModeWord},
      {"EXTEST Drive", a.m_nExtestApply, b.m_nExtestApply, ExtestDriveWord},
      {"Integrity Test", a.m_nIntegrityTest, b.m_nIntegrityTest, IntegrityWord},
  };
  bool bHeader = false;
  for (const auto& s : settings) {
    // Unchanged settings print nothing, and the header appears only with the first change.
    if (s.nOld == s.nNew) continue;
    if (!bHeader) {
      astrLines.push_back("*** The replacement resets these device settings: ***");
      bHeader = true;
    }
    const std::string strName = s.pszName;
    astrLines.push_back("Old device " + strName + ": " + s.pfnWord(s.nOld) + ";     New device " + strName + ": " +
                        s.pfnWord(s.nNew));
  }
}

}  // namespace

CDlgUpdateBsdl::CDlgUpdateBsdl() : CDialog(IDD) {}

CDlgUpdateBsdl::~CDlgUpdateBsdl() = default;

const DialogLayout& CDlgUpdateBsdl::GetLayout() const {
  static const DialogLayout layout{
      IDD,
      "Update/Replace BSDL",
      {
          {IDC_STATIC, ControlKind::Static, "Old BSDL:", 0, 0, 0},
          {IDC_OLD_BSDL, ControlKind::Edit, "", 0, 0, 1, 1, 4, CS_READONLY, 70},
          {IDC_STATIC, ControlKind::Static, "New BSDL:", 0, 1, 0},
          {IDC_NEW_BSDL, ControlKind::Edit, "", 0, 1, 1, 1, 4, CS_READONLY, 70},
          {IDC_SELECT_NEW_BSDL, ControlKind::PushButton, "Select New BSDL File", 0, 2, 0, 1, 2},
          {IDC_OPTIONS_GROUP, ControlKind::GroupBox, "LED/Switch Update Options", 0, 2, 2, 1, 3},
          {IDC_BY_PIN_NUMBER, ControlKind::Radio, "Update LEDs/Switches by Pin Number", IDC_OPTIONS_GROUP, 0, 0, 1, 1,
           CS_GROUP},
          {IDC_BY_PIN_NAME, ControlKind::Radio, "Update LEDs/Switches by Pin Name", IDC_OPTIONS_GROUP, 1, 0},
          {IDC_UPDATE_DISCREPANCY_GROUP, ControlKind::GroupBox, "BSDL Discrepancies", 0, 3, 0, 1, 5},
          {IDC_DISCREPANCY_LIST, ControlKind::ListBox, "", IDC_UPDATE_DISCREPANCY_GROUP, 0, 0, 1, 1, 0, 100, 14},
          {IDC_COMPARE, ControlKind::PushButton, "Compare BSDL Files", 0, 4, 0},
          {IDC_SAVE_DISCREPANCIES, ControlKind::PushButton, "Save Discrepancies to File", 0, 4, 1},
          {IDOK, ControlKind::PushButton, "Update/Replace BSDL", 0, 4, 2, 1, 1, CS_DEFAULT},
          {IDCANCEL, ControlKind::PushButton, "Cancel", 0, 4, 3},
          {IDHELP, ControlKind::PushButton, "Help", 0, 4, 4},
      }};
  return layout;
}

const CDialog::MessageMap& CDlgUpdateBsdl::GetMessageMap() const {
  static const MessageMap map{
      On(IDC_SELECT_NEW_BSDL, BN_CLICKED, &CDlgUpdateBsdl::OnSelectNewBsdl),
      On(IDC_BY_PIN_NUMBER, BN_CLICKED, &CDlgUpdateBsdl::OnByPinNumber),
      On(IDC_BY_PIN_NAME, BN_CLICKED, &CDlgUpdateBsdl::OnByPinName),
      On(IDC_COMPARE, BN_CLICKED, &CDlgUpdateBsdl::OnCompare),
      On(IDC_SAVE_DISCREPANCIES, BN_CLICKED, &CDlgUpdateBsdl::OnSaveDiscrepancies),
  };
  return map;
}

int CDlgUpdateBsdl::OnInitDialog() {
  CDialog::OnInitDialog();
  // Discrepancy lines quote whole IDCODE fields and pin lists: they scroll sideways.
  GetListBox(IDC_DISCREPANCY_LIST).SetHorizontalExtent(2500);
  // Each opening starts matching by pin number.
  SetRebindOption(kRebindByNumber);
  // With no old device, the old path is left blank.
  SetDlgItemText(IDC_OLD_BSDL, m_pOldDevice ? m_pOldDevice->m_strBsdlPath : "");
  return 1;
}

// The member and both radios change together, and an option that is neither value leaves both
// unchecked. Changing the option does not compare again; only Compare does.
void CDlgUpdateBsdl::SetRebindOption(int nOption) {
  m_nRebindOption = nOption;
  CheckDlgButton(IDC_BY_PIN_NUMBER, nOption == kRebindByNumber ? 1 : 0);
  CheckDlgButton(IDC_BY_PIN_NAME, nOption == kRebindByName ? 1 : 0);
}

void CDlgUpdateBsdl::OnByPinNumber() { SetRebindOption(kRebindByNumber); }

void CDlgUpdateBsdl::OnByPinName() { SetRebindOption(kRebindByName); }

void CDlgUpdateBsdl::MatchManufacturers(CScanObj& device) const {
  // Only the first m_nJedecMfr entries are searched, never past the array.
  const int nEntries = std::clamp(m_nJedecMfr, 0, static_cast<int>(m_aJedecMfr.size()));
  for (int i = 0; i < IdCodeCount(device); ++i) {
    IdCodeEntry& entry = device.m_aIdCode[static_cast<size_t>(i)];
    // Set first so an entry with no matching code keeps kNoMatchingMfrName; the first match wins.
    entry.m_strMfrName = kNoMatchingMfrName;
    for (int k = 0; k < nEntries; ++k) {
      if (m_aJedecMfr[static_cast<size_t>(k)].m_strCode == entry.m_strMfrCode) {
        entry.m_strMfrName = m_aJedecMfr[static_cast<size_t>(k)].m_strName;
        break;
      }
    }
  }
}

void CDlgUpdateBsdl::OnSelectNewBsdl() {
  // The previous device is held aside so a cancelled pick can restore it; meanwhile nothing counts
  // as held.
  std::unique_ptr<CScanObj> pPrevious = std::move(m_pNewDevice);
  m_bNewDeviceHeld = 0;

  CFileDialog dlg(1, "BSD", "", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                  "All Files (*.*)|*.*|BSDL Files (*.bsd)|*.bsd|Text Files (*.txt)|*.txt||");
  dlg.m_strTitle = "Open BSDL file";
  dlg.m_strInitialDir = m_strBsdlDir;
  dlg.m_nFilterIndex = 1;
  // Cancel or an empty path puts the previous device and its held flag back unchanged.
  if (dlg.DoModal() != IDOK || dlg.GetPathName().empty()) {
    m_pNewDevice = std::move(pPrevious);
    m_bNewDeviceHeld = m_pNewDevice ? 1 : 0;
    return;
  }
  m_strBsdlPath = dlg.GetPathName();
  // Only '/' is looked for, so a path without one leaves m_strBsdlDir as it was; the next pick
  // opens in that folder.
  const size_t nSlash = m_strBsdlPath.find_last_of('/');
  if (nSlash != std::string::npos) m_strBsdlDir = m_strBsdlPath.substr(0, nSlash);

  // Built from the chosen path with the zoom, program folder and package tables this dialog was
  // given.
  auto pDevice = std::make_unique<CScanObj>(m_strBsdlPath, m_nZoom, m_strProgramDir, 0, "", "", 0,
                                            m_nPkgPinFileCount, m_nPkgTypeCount, m_nCustomPkgCount, m_aPkgPinFile,
                                            m_astrPkgTypes, m_astrPkgTypeDims);
  if (pDevice->m_bValid) {
    pDevice->ShowOpcodeNotes();
    MatchManufacturers(*pDevice);
    m_pNewDevice = std::move(pDevice);
    // Compared after the move, since CompareBsdlDevices reads m_pNewDevice.
    CompareBsdlDevices();
    m_bNewDeviceHeld = 1;
    return;
  }

  // An invalid file with no listed errors skips straight to the message below.
  if (pDevice->m_nErrors > 0) {
    CDlgSyntaxErrors errors(this);
    errors.m_strFileKind = "BSDL";
    errors.m_strFileName = pDevice->m_strBsdlPath;
    errors.m_astrErrors = pDevice->m_astrErrors;
    errors.m_nErrors = pDevice->m_nErrors;
    errors.DoModal();
  }
  // A failed pick drops the previous device as well, so m_bNewDeviceHeld stays 0 and OK now
  // cancels.
  pDevice.reset();
  pPrevious.reset();
  AfxMessageBox("There were errors in new BSDL file. Please select another file.", MB_ICONINFORMATION);
  GetListBox(IDC_DISCREPANCY_LIST).ResetContent();
  SetDlgItemText(IDC_NEW_BSDL, "");
}

void CDlgUpdateBsdl::CompareBsdlDevices() {
  // Cleared first, so without both devices the early return leaves no lines and a count of 0. The
  // list box is then left as it was.
  m_astrDiscrepancies.clear();
  m_nDiscrepancies = 0;
  if (!m_pOldDevice || !m_pNewDevice) return;
  const CScanObj& a = *m_pOldDevice;
  const CScanObj& b = *m_pNewDevice;
  std::vector<std::string>& lines = m_astrDiscrepancies;

  if (a.m_nBoundaryLength != b.m_nBoundaryLength)
    lines.push_back("Old device chain length: " + std::to_string(a.m_nBoundaryLength) +
                    ";     New device chain length: " + std::to_string(b.m_nBoundaryLength));
  // The stated pin counts are compared, not the clamped ones used below.
  if (a.m_nPins != b.m_nPins)
    lines.push_back("Old device number of Pins: " + std::to_string(a.m_nPins) +
                    ";     New device number of Pins: " + std::to_string(b.m_nPins));
  if (a.m_strPackage != b.m_strPackage)
    lines.push_back("Old device Package Type: " + a.m_strPackage + ";     New device Package Type: " + b.m_strPackage);

  const char* const kIdcodeHeader = "*** IDCODE Discrepancies ***";
  const int nIdA = IdCodeCount(a);
  const int nIdB = IdCodeCount(b);
  // Equal counts are compared position by position. Only entries whose IDCODE strings differ are
  // printed, with both the old and the new entry.
  if (nIdA == nIdB) {
    bool bHeader = false;
    for (int i = 0; i < nIdA; ++i) {
      const IdCodeEntry& ea = a.m_aIdCode[static_cast<size_t>(i)];
      const IdCodeEntry& eb = b.m_aIdCode[static_cast<size_t>(i)];
      if (ea.m_strIdcode == eb.m_strIdcode) continue;
      if (!bHeader) {
        lines.push_back(kIdcodeHeader);
        bHeader = true;
      }
      AddIdCodeLines(lines, "Old", ea);
      AddIdCodeLines(lines, "New", eb);
    }
  } else {
    // Different counts always print the header and every counted entry from both sides.
    lines.push_back(kIdcodeHeader);
    lines.push_back("Old device number of IDCODES: " + std::to_string(nIdA) +
                    ";     New device number of IDCODES: " + std::to_string(nIdB));
    for (int i = 0; i < nIdA; ++i) AddIdCodeLines(lines, "Old", a.m_aIdCode[static_cast<size_t>(i)]);
    for (int i = 0; i < nIdB; ++i) AddIdCodeLines(lines, "New", b.m_aIdCode[static_cast<size_t>(i)]);
  }

  AddMissingPins(lines, a, b, m_nRebindOption,
                 "*** The Old BSDL has the following Pins that the New BSDL does NOT have ***");
  AddMissingPins(lines, b, a, m_nRebindOption,
                 "*** The New BSDL has the following Pins that the Old BSDL does NOT have ***");

  // The first pin of the new device with each key.
  std::unordered_map<std::string, const CScanPin*> firstOfB;
  for (int i = 0; i < PinCount(b); ++i) {
    const CScanPin& pin = b.m_ppPins[static_cast<size_t>(i)];
    // emplace keeps the first pin with a key, so later pins with the same key are never compared.
    firstOfB.emplace(PinKey(pin, m_nRebindOption), &pin);
  }
  bool bCellHeader = false;
  for (int i = 0; i < PinCount(a); ++i) {
    const CScanPin& pa = a.m_ppPins[static_cast<size_t>(i)];
    const std::string& strKey = PinKey(pa, m_nRebindOption);
    auto it = firstOfB.find(strKey);
    // Old pins missing from the new device were reported above and are skipped here.
    if (it == firstOfB.end()) continue;
    const CScanPin& pb = *it->second;
    // The control cell is reported under the word Tristate.
    const struct {
      int nOld;
      int nNew;
      const char* pszWord;
    } cells[] = {
        {pa.m_nInputCell, pb.m_nInputCell, "Input"},
        {pa.m_nOutputCell, pb.m_nOutputCell, "Output"},
        {pa.m_nControlCell, pb.m_nControlCell, "Tristate"},
    };
    for (const auto& c : cells) {
      if (c.nOld == c.nNew) continue;
      if (!bCellHeader) {
        lines.push_back("*** The following cell number discrepancies exist: ***");
        bCellHeader = true;
      }
      lines.push_back(" Pin " + strKey + ": Old " + c.pszWord + " Cell: " + std::to_string(c.nOld) + "; New " +
                      c.pszWord + " Cell: " + std::to_string(c.nNew));
    }
  }
  // Taken before the settings lines are added. If only the settings differ, the list says the
  // files are the same and then lists those changes.
  const bool bSameFiles = lines.empty();
  AddResetSettings(lines, a, b);
  // The count covers every line kept, but not the same-files line, which goes only to the list
  // box.
  m_nDiscrepancies = static_cast<int>(lines.size());

  CListBox list = GetListBox(IDC_DISCREPANCY_LIST);
  list.ResetContent();
  if (bSameFiles) list.AddString("The BSDL files are operationally the same.");
  for (const std::string& strLine : lines) list.AddString(strLine);
  SetDlgItemText(IDC_OLD_BSDL, a.m_strBsdlPath);
  SetDlgItemText(IDC_NEW_BSDL, b.m_strBsdlPath);
}

void CDlgUpdateBsdl::OnCompare() {
  // Needs a valid new device to be held; a failed or pending pick shows the message instead.
  if (m_bNewDeviceHeld && m_pNewDevice) CompareBsdlDevices();
  else AfxMessageBox("You must select a BSDL before you can compare.", MB_ICONINFORMATION);
}

void CDlgUpdateBsdl::OnSaveDiscrepancies() {
  // The default extension is ERR even though the filters offer only text and all files.
  CFileDialog dlg(0, "ERR", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  "Text Files (*.txt)|*.txt|AllFiles (*.*)|*.*||");
  dlg.m_strTitle = "Save BSDL Discrepancies file";
  dlg.m_nFilterIndex = 1;
  if (dlg.DoModal() != IDOK || dlg.GetPathName().empty()) return;
  m_strDiscrepancyFile = dlg.GetPathName();

  CTextWriter file(m_strDiscrepancyFile);
  file.WriteLine("Update/Replace BSDL File Discrepancies ");
  file.WriteLine(CurrentAsctimeLine());
  file.WriteLine("");
  file.WriteLine("");
  // Only the lines counted by the last comparison are written, never past the array.
  const int nLines = std::clamp(m_nDiscrepancies, 0, static_cast<int>(m_astrDiscrepancies.size()));
  for (int i = 0; i < nLines; ++i) file.WriteLine(m_astrDiscrepancies[static_cast<size_t>(i)]);
  CloseSavedFile(file);
}

// With no valid new device, OK gives IDCANCEL, so the opener treats it as a cancel.
void CDlgUpdateBsdl::OnOK() { EndDialog(m_bNewDeviceHeld && m_pNewDevice ? IDOK : IDCANCEL); }

}  // namespace tavrin
