/*
 * Reads and writes the text form of a pin drawing. Text writes the format's comment lines around
 * the data: the bitmap name, the body, box and selected rectangles, then each group's heading and
 * pin lines. Reading goes the other way. ReadPinDrawingLines drops comments and blank lines, and
 * FromDataLines takes what is left by position, so the data order written by Text and the line
 * indices read by FromDataLines must stay matched.
 */
#include "devicedialogs/PackageDrawing.h"

#include "platform/Text.h"
#include "platform/TextFile.h"

namespace tavrin {

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// Splits at blanks and tabs, dropping empty pieces.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlankChar(text[i])) ++i;
    size_t start = i;
    while (i < text.size() && !IsBlankChar(text[i])) ++i;
    // Trailing blanks leave start equal to i at the end of the text, so this test keeps an empty
    // token out; "  12\t 3 " gives "12" and "3".
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

CRect RectFromTokens(const std::vector<std::string>& tokens, size_t first) {
  // Fewer than four tokens leave the rest at 0, and extra tokens are ignored: "10 20" gives top
  // 10, left 20, bottom 0, right 0.
  int v[4] = {0, 0, 0, 0};
  for (size_t k = 0; k < 4 && first + k < tokens.size(); ++k) v[k] = ParseLeadingInt(tokens[first + k]);
  CRect rc;
  rc.top = v[0];
  rc.left = v[1];
  rc.bottom = v[2];
  rc.right = v[3];
  return rc;
}

}  // namespace

std::string FormatDrawingRect(const CRect& rc) {
  return std::to_string(rc.top) + " " + std::to_string(rc.left) + " " + std::to_string(rc.bottom) + " " +
         std::to_string(rc.right);
}

CRect ParseDrawingRect(const std::string& text) { return RectFromTokens(Tokens(text), 0); }

CDrawingPin ParseDrawingPinLine(const std::string& line) {
  CDrawingPin pin;
  size_t blank = line.find_first_of(" \t");
  // With no blank, substr(0, npos) takes the whole line as the pin number and the rectangle stays
  // all zeros.
  pin.m_strNumber = line.substr(0, blank);
  if (blank != std::string::npos) pin.m_rc = ParseDrawingRect(line.substr(blank));
  return pin;
}

std::string CPackageDrawing::Text() const {
  CTextWriter w("");
  w.WriteLine("//Pin Info File for package " + m_strPackageName + " zoom " + m_strZoom);
  w.WriteLine("");
  w.WriteLine("//Bitmap File name, not used anymore, but must hold place");
  w.WriteLine(m_strBitmap);
  w.WriteLine("");
  w.WriteLine("//Position in bitmap file of body");
  w.WriteLine("// top left bottom right");
  w.WriteLine(FormatDrawingRect(m_rcBody));
  w.WriteLine("");
  w.WriteLine("//Position in bitmap file of box");
  w.WriteLine("// top left bottom right");
  w.WriteLine(FormatDrawingRect(m_rcBox));
  w.WriteLine("");
  w.WriteLine("//Position in bitmap file of selected box, not used anymore, just a place holder");
  w.WriteLine("// top left bottom right");
  w.WriteLine(FormatDrawingRect(m_rcSelected));
  w.WriteLine("");
  w.WriteLine("//Pin locations in RECT coords in relation to top left hand of body");
  // Group headings are comment lines, so reading a drawing back yields its pins in one group and
  // loses the grouping.
  for (const CPinGroup& group : m_aGroups) {
    w.WriteLine(group.m_strHeading);
    w.WriteLine("// PinNum top left bottom right");
    for (const CDrawingPin& pin : group.m_aPins) w.WriteLine(pin.m_strNumber + " " + FormatDrawingRect(pin.m_rc));
  }
  return w.Text();
}

bool ReadPinDrawingLines(const std::string& path, std::vector<std::string>& lines) {
  lines.clear();
  CLineReader reader;
  if (!reader.Open(path, kMaxPinDrawingBytes)) return false;
  std::string line;
  while (reader.ReadLineCut(line, kMaxPackageFileLine)) {
    std::string kept = TrimLeft(line);
    // A prefix test: a line counts as a comment only when "//" is its first text after the leading
    // blanks. Trailing blanks stay, and Tokens ignores them.
    if (kept.empty() || kept.rfind("//", 0) == 0) continue;
    lines.push_back(std::move(kept));
  }
  return true;
}

CPackageDrawing CPackageDrawing::FromDataLines(const std::vector<std::string>& lines) {
  CPackageDrawing drawing;
  // Missing lines read as empty, so a short file gives an empty bitmap name and zero rectangles
  // instead of an out-of-range access.
  auto line = [&lines](size_t i) { return i < lines.size() ? lines[i] : std::string(); };
  drawing.m_strBitmap = line(0);
  drawing.m_rcBody = ParseDrawingRect(line(1));
  drawing.m_rcBox = ParseDrawingRect(line(2));
  drawing.m_rcSelected = ParseDrawingRect(line(3));
  drawing.m_aGroups.emplace_back();
  for (size_t i = 4; i < lines.size(); ++i) drawing.m_aGroups.back().m_aPins.push_back(ParseDrawingPinLine(lines[i]));
  return drawing;
}

bool CPackageDrawing::Read(const std::string& path, CPackageDrawing& drawing) {
  std::vector<std::string> lines;
  if (!ReadPinDrawingLines(path, lines)) return false;
  drawing = FromDataLines(lines);
  return true;
}

int CPackageDrawing::PinCount() const {
  size_t n = 0;
  for (const CPinGroup& group : m_aGroups) n += group.m_aPins.size();
  return static_cast<int>(n);
}

// Returns the first pin with that number in group order. The pointer stays valid only while the
// groups are not changed.
const CDrawingPin* CPackageDrawing::FindPin(const std::string& number) const {
  for (const CPinGroup& group : m_aGroups)
    for (const CDrawingPin& pin : group.m_aPins)
      if (pin.m_strNumber == number) return &pin;
  return nullptr;
}

}  // namespace tavrin
