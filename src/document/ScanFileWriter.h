#pragma once
// Writes a document as a scan file: header, settings, port, power LED, text
// boxes, every device with its pins and the canvas objects bound to them, the
// unbound objects, and the line-count trailer. Works on the document's public
// fields; writes into a CTextWriter, which reaches the disk only on Close.
#include <set>
#include <string>
#include <string_view>

namespace tavrin {

class CTextWriter;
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

class CScanFileWriter {
 public:
  explicit CScanFileWriter(CZelvorDoc& doc) : m_doc(doc) {}

  // The whole file, from the header to the count line. Returns the line count
  // written on the count line. Sets the undefined flag of the hexadecimal
  // displays it writes as unbound; changes nothing else.
  int WriteScanFile(CTextWriter& out);
  // "*** Start of Scan Objects", the device blocks and the unbound objects;
  // nLines is the running line counter, which it advances.
  void WriteScanObjects(CTextWriter& out, int& nLines);

  // Empty when every text fits its line; otherwise why the file would not read
  // back, naming the first text its line cannot hold by its object and field.
  const std::string& Refusal() const { return m_strRefusal; }

  // The document's record writers: one record each, its lines added to nLines.
  void WriteThumbWheelRecord(CTextWriter& out, const CScanThumbWheel& wheel, int& nLines);
  void WriteDipSwitchRecord(CTextWriter& out, const CScanDIPswitch& dip, int& nLines);
  void WriteMultiSwitchRecord(CTextWriter& out, const CScanMulti& multi, int& nLines);

 private:
  void WriteDevice(const CScanObj& device);
  void WritePin(const CScanPin& pin, const CScanObj& device);
  void WriteLedRecord(const CScanLED& led);
  void WriteToggleRecord(const CScanToggle& toggle);
  // The lines the 7-segment and hex displays start with: name to grid and the
  // enable pin.
  template <class Display>
  void WriteDisplayHead(const Display& display);
  // A 7-segment segment or a bar-graph bar, which share their binding lines.
  template <class Element>
  void WriteLitElement(const Element& element);
  void WriteSevenSegRecord(const CScan7SegLED& display);
  void WriteHexRecord(const CScanHex7SegLED& display);
  void WriteBarGraphRecord(const CScanBarGraphLED& display);
  void WriteUnboundObjects();
  // Every object some written pin lists: the others go to the unbound sections,
  // whatever their flags say, so that nothing on the canvas is dropped.
  void CollectBoundObjects();
  bool IsListed(const void* p) const { return m_setBound.count(p) != 0; }

  // What the texts written next belong to, for the refusal of one of them.
  void Owner(std::string strKind, std::string strName = {}, std::string strDevice = {});
  void Line(std::string_view s);
  // A text field: written as it is, but one its line cannot hold (too long, or
  // with a line feed in it) refuses the file.
  void Text(std::string_view s, const char* pszField);
  void Int(long long n);
  void Color(long long n);  // unsigned 32-bit decimal
  void Char(char c);

  CZelvorDoc& m_doc;
  CTextWriter* m_pOut = nullptr;
  int m_nLines = 0;
  std::set<const void*> m_setBound;
  std::string m_strOwnerKind;
  std::string m_strOwnerName;
  std::string m_strOwnerDevice;
  std::string m_strRefusal;
};

}  // namespace tavrin
