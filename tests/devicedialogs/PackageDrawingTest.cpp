/*
 * Tests the pin drawing file in both directions. Text writes a drawing in the layout below with
 * CRLF line ends. Read parses a file back through ReadPinDrawingLines, which keeps only the data
 * lines, and FromDataLines, which takes them in order as bitmap name, body, box and selected box,
 * then one pin per line.
 */
#include "devicedialogs/PackageDrawing.h"

#include <gtest/gtest.h>

#include "devicedialogs/PackageDesign.h"
#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace package_drawing_test {

using test::CTempFolder;

TEST(PackageDrawing, TextFollowsTheBuildersFileLayout) {
  // One row of two balls at zoom 4: A2 lies one pitch of 20 right of A1, so the body is 6 + 20 +
  // 12 + 6 = 44 wide.
  CPackageDrawing d = CPackageDesign::Bga(1, 2, false).Drawing("TINY", 4, false);
  EXPECT_EQ(
      "//Pin Info File for package TINY zoom 4\r\n"
      "\r\n"
      "//Bitmap File name, not used anymore, but must hold place\r\n"
      "Bitmaps\\NotUsed.bmp\r\n"
      "\r\n"
      "//Position in bitmap file of body\r\n"
      "// top left bottom right\r\n"
      "14 14 38 58\r\n"
      "\r\n"
      "//Position in bitmap file of box\r\n"
      "// top left bottom right\r\n"
      "2 2 50 70\r\n"
      "\r\n"
      "//Position in bitmap file of selected box, not used anymore, just a place holder\r\n"
      "// top left bottom right\r\n"
      "0 0 0 0\r\n"
      "\r\n"
      "//Pin locations in RECT coords in relation to top left hand of body\r\n"
      "//----- row A -----\r\n"
      "// PinNum top left bottom right\r\n"
      "A1 6 6 18 18\r\n"
      "A2 6 26 18 38\r\n",
      d.Text());
}

TEST(PackageDrawing, WrittenDrawingReadsBackWhole) {
  CTempFolder folder;
  const std::string path = folder.Path() + "Qz2.pin";
  // A QFN with corner pads at zoom 2 gives many groups and pins to read back.
  CPackageDrawing written = CPackageDesign::DualQfn(20, 3, true).Drawing("Q", 2, false);
  ASSERT_TRUE(WriteWholeFile(path, written.Text()));
  CPackageDrawing read;
  ASSERT_TRUE(CPackageDrawing::Read(path, read));
  EXPECT_EQ("Bitmaps\\NotUsed.bmp", read.m_strBitmap);
  EXPECT_EQ(FormatDrawingRect(written.m_rcBody), FormatDrawingRect(read.m_rcBody));
  EXPECT_EQ(FormatDrawingRect(written.m_rcBox), FormatDrawingRect(read.m_rcBox));
  // Pins are matched by number, so the check does not depend on how the read copy groups them.
  ASSERT_EQ(written.PinCount(), read.PinCount());
  for (const CPinGroup& g : written.m_aGroups)
    for (const CDrawingPin& p : g.m_aPins) {
      const CDrawingPin* q = read.FindPin(p.m_strNumber);
      ASSERT_NE(nullptr, q) << p.m_strNumber;
      EXPECT_EQ(FormatDrawingRect(p.m_rc), FormatDrawingRect(q->m_rc)) << p.m_strNumber;
    }
}

TEST(PackageDrawing, ReaderKeepsALastLineWithoutLineEnd) {
  CTempFolder folder;
  const std::string path = folder.Path() + "Xz1.pin";
  // Data lines alone are enough: N is the bitmap name and the next three lines are body, box and
  // selected box, with no comment lines needed.
  ASSERT_TRUE(WriteWholeFile(path, "N\r\n1 1 9 9\r\n0 0 10 10\r\n0 0 0 0\r\nA1 2 2 5 5\r\nB1 7 2 10 5"));
  CPackageDrawing d;
  ASSERT_TRUE(CPackageDrawing::Read(path, d));
  ASSERT_EQ(2, d.PinCount());
  ASSERT_NE(nullptr, d.FindPin("B1"));
  EXPECT_EQ("7 2 10 5", FormatDrawingRect(d.FindPin("B1")->m_rc));
}

TEST(PackageDrawing, ReaderSkipsCommentsAndBlankLinesAndReadsNumbersAsLeadingDigits) {
  CTempFolder folder;
  const std::string path = folder.Path() + "Yz1.pin";
  // Fields are read as their leading digits with an optional sign: "+6" gives 6 and "7x" gives 7.
  // A field with no digits, or a missing field, gives 0, so "/ 9" becomes 0 9 0 0.
  ASSERT_TRUE(WriteWholeFile(path,
                             "//header\n\n   \t// indented comment\nBitmaps\\NotUsed.bmp\n"
                             "  1 2 3 4\n"
                             "\t-5 +6 7x 8\n"
                             "/ 9\n"              // a single slash is data: the third rectangle
                             "A1 2 2 5 5\n"
                             "a1\t1 1\n"         // tab after the number, two numbers missing
                             + std::string(5000, 'Z') + "\n"  // cut at 4999; the rest is not a line
                             "C3 1 2 3 4\n"));
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadPinDrawingLines(path, lines));
  // Eight data lines remain: the bitmap name, three rectangles, A1, a1, the long line and C3.
  ASSERT_EQ(8u, lines.size());
  // The long line is cut at 4999 characters, and its remaining character is dropped rather than
  // read as a line of its own.
  EXPECT_EQ(4999u, lines[6].size());
  CPackageDrawing d = CPackageDrawing::FromDataLines(lines);
  EXPECT_EQ("1 2 3 4", FormatDrawingRect(d.m_rcBody));
  EXPECT_EQ("-5 6 7 8", FormatDrawingRect(d.m_rcBox));
  EXPECT_EQ("0 9 0 0", FormatDrawingRect(d.m_rcSelected));
  EXPECT_EQ("2 2 5 5", FormatDrawingRect(d.FindPin("A1")->m_rc));
  // A tab ends the pin number as a blank does, and numbers keep their case, so "a1" is separate
  // from "A1".
  EXPECT_EQ("1 1 0 0", FormatDrawingRect(d.FindPin("a1")->m_rc));
  ASSERT_NE(nullptr, d.FindPin("C3"));

  // A file that cannot be opened makes Read return false.
  EXPECT_FALSE(CPackageDrawing::Read(folder.Path() + "missing.pin", d));
}

}  // namespace package_drawing_test
}  // namespace tavrin
