#pragma once
// Reads the lines of a scan file into a document that File New has just
// emptied: the current format and the two older layouts, chosen by revision
// tag. Every count read from the file is held against the lines that remain
// before anything is sized by it, and a file that fails a check is refused
// with the message of the section where it failed.
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

class CScanFileLines;
class CZelvorDoc;
class CScanObj;
class CScanPin;
class CScanLED;
class CScanToggle;
class CScan7SegLED;
class CScanHex7SegLED;
class CScanBarGraphLED;
class CScanThumbWheel;
class CScanDIPswitch;
class CScanMulti;

class CScanFileReader {
 public:
  CScanFileReader(CZelvorDoc& doc, const CScanFileLines& lines) : m_doc(doc), m_lines(lines) {}

  // The document's readers. bScanning receives the scanning flag stored in the
  // file (0 when the revision has none or the read gave up).
  void ReadScanFileCurrent(int& bScanning);
  // Runs the reader of the revision tag; the scanning flag for Open.
  int ReadByRevision();
  // True when a check failed and the document was emptied again.
  bool Failed() const { return m_bFailed; }

  // Record readers: fill the object from the line at nIndex and advance it past
  // the record. False (nothing more read) when the record cannot be whole.
  bool ReadThumbWheelRecord(CScanThumbWheel& wheel, int& nIndex);
  bool ReadDipSwitchRecord(CScanDIPswitch& dip, int& nIndex);
  bool ReadMultiSwitchRecord(CScanMulti& multi, int& nIndex);

  // Files of revisions 2.0 to 3.1 and 4.0 to 5.0: no section lines, devices
  // rebuilt from their BSDL files. Scanning is off after either.
  void ReadScanFileRev2();
  void ReadScanFileRev4();
  // The 63-line thumbwheel and 83-line DIP switch records of 2.0 to 3.1.
  bool ReadThumbWheelRecordRev2(CScanThumbWheel& wheel, int& nIndex);
  bool ReadDipSwitchRecordRev2(CScanDIPswitch& dip, int& nIndex);

 private:
  // Revision-dependent lines of the current format.
  struct Layout {
    bool bWindow = false;    // window placement and the scanning flag
    bool bTck = false;       // the port's TCK rate index
    bool bEmu = false;       // the emulator lines of the port
    bool bShowLines = false; // m_bShowLines and the pin type
    bool bMulti = false;     // multi switches
  };
  Layout CurrentLayout() const;

  // A view into the lines, valid while they are.
  std::string_view Next();
  int NextInt();
  int NextColor();
  char NextChar();
  int Remaining() const;
  // Compares the next line with the section or marker text; on a mismatch gives up.
  bool Expect(const char* pszLine, const char* pszMessage);
  // A count is whole when nCount records of at least nEach lines still fit.
  bool Fits(long long nCount, long long nEach, const char* pszMessage);
  void Fail(const char* pszMessage);
  // A refusal with a message of its own.
  void Abandon(const char* pszMessage);

  bool ReadPort(const Layout& layout, bool bOldLayout);
  bool ReadDevice(const Layout& layout);
  // The file keeps a device's BSDL text but not every fact read from it; those
  // it leaves out come from reading the text again as Add Device reads a file.
  void RestoreBsdlFacts(CScanObj& device) const;
  bool ReadPin(CScanObj& device, CScanPin& pin, const Layout& layout);
  void ReadLedRecord(CScanLED& led, bool bUndefinedLine = true);
  void ReadToggleRecord(CScanToggle& toggle, bool bUndefinedLine = true);
  // The lines the 7-segment and hex displays start with: name to grid, then
  // the enable pin when the record has one.
  template <class Display>
  void ReadDisplayHead(Display& display, bool bEnablePin);
  // A 7-segment segment or a bar-graph bar, which share their binding lines; the
  // older layout keeps no cells and takes them from the pin it is listed under.
  template <class Element>
  void ReadLitElement(Element& element);
  template <class Element>
  void ReadOldLitElement(Element& element, const CScanPin& pin);
  void ReadSevenSegRecord(CScan7SegLED& display);
  void ReadHexRecord(CScanHex7SegLED& display, bool bEnablePin);
  void ReadBarGraphRecord(CScanBarGraphLED& display);
  bool ReadUnboundObjects(const Layout& layout);
  // The five display and switch sections; the older layouts have no section lines.
  bool ReadUnboundDisplays(bool bSectionLines);
  void StoreLayoutValues();

  // The older layouts; bRev2 for 2.0 to 3.1.
  void ReadScanFileOld(bool bRev2);
  bool ReadOldDevice(bool bRev2);
  bool ReadOldPin(CScanPin& pin, bool bRev2, bool bStore);
  bool ReadOldUnboundDisplays();
  // The 2.0 to 3.1 records hold no cells: each element takes those of the pin
  // it names once every device is built.
  void ResolveOldCells();
  const CScanPin* FindPin(const std::string& strDevice, const std::string& strPinNumber) const;

  CZelvorDoc& m_doc;
  const CScanFileLines& m_lines;
  int m_nIndex = 1;
  bool m_bFailed = false;
  int m_anLayout[9] = {};
  // Objects of a 2.0 to 3.1 file whose elements still need their pin's cells.
  std::vector<CScan7SegLED*> m_apOldSevenSegs;
  std::vector<CScanHex7SegLED*> m_apOldHexes;
  std::vector<CScanBarGraphLED*> m_apOldBarGraphs;
};

}  // namespace tavrin
