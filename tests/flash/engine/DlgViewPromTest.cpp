// The dump window: the page as rows of 8-, 16- and 32-bit words, the moves
// that end it to ask for another page, the address box, and SPI mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flash/engine/DlgSaveProm.h"
#include "flash/engine/DlgViewProm.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace dlg_view_prom_test {

using test::CScriptedUi;
using D = CDlgViewProm;

class DlgViewProm : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n < D::kPageBytes; ++n) m_anBytes[static_cast<std::size_t>(n)] = n;
    m_dlg.m_pPageBytes = m_anBytes.data();
  }
  // Runs the dialog; action plays the user, inner queues what it opens in turn.
  void Run(const std::function<void(D&)>& action, const std::function<void()>& inner = {}) {
    m_ui.ExpectDialog<D>(D::IDD, action);
    if (inner) inner();
    m_dlg.DoModal();
    m_ui.VerifyAllShown();
  }
  static std::string Cell(D& d, int nRow, int nColumn) {
    return d.GetListCtrl(D::IDC_DUMP_LIST).GetItemText(nRow, nColumn);
  }

  CScriptedUi m_ui;
  std::array<int, D::kPageBytes> m_anBytes{};
  D m_dlg;
};

TEST_F(DlgViewProm, GroupsThePageBytesInAddressOrder) {
  m_dlg.m_nBusWidth = m_dlg.m_nDisplayWidth = 16;
  m_dlg.m_nPageStart = 0x1F00;
  Run([](D& d) {
    EXPECT_EQ(d.GetDlgItemText(D::IDC_ADDRESS), "1f00");
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_16_BITS), 1u);
    CListCtrl list = d.GetListCtrl(D::IDC_DUMP_LIST);
    ASSERT_EQ(list.GetItemCount(), 16);
    // Offset, eight words with the higher byte first, the text column.
    EXPECT_EQ(d.Control(D::IDC_DUMP_LIST).columns.size(), 10u);
    EXPECT_EQ(Cell(d, 1, 0), "00001F10");
    EXPECT_EQ(Cell(d, 1, 1), "1110");
    EXPECT_EQ(Cell(d, 1, 8), "1F1E");
    // Controls show as dots, others as their character.
    EXPECT_EQ(Cell(d, 0, 9), std::string(16, '.'));
    EXPECT_EQ(Cell(d, 4, 9), "@ABCDEFGHIJKLMNO");

    // Regrouping takes the same bytes, no new read: the low byte first as 8
    // bits, words paired as 32.
    d.UserClick(D::IDC_8_BITS);
    EXPECT_EQ(d.Control(D::IDC_DUMP_LIST).columns.size(), 18u);
    EXPECT_EQ(d.Control(D::IDC_DUMP_LIST).columns[8], "07");
    EXPECT_EQ(Cell(d, 1, 1), "10");
    EXPECT_EQ(Cell(d, 1, 2), "11");
    d.UserClick(D::IDC_32_BITS);
    EXPECT_EQ(d.Control(D::IDC_DUMP_LIST).columns.size(), 6u);
    EXPECT_EQ(Cell(d, 1, 1), "13121110");
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_32_BITS), 1u);
    EXPECT_EQ(d.IsDlgButtonChecked(D::IDC_16_BITS), 0u);
    d.UserClick(IDOK);
  });
  EXPECT_EQ(m_dlg.m_bReread, 0);
  EXPECT_EQ(m_dlg.m_nDisplayWidth, 32);  // kept for the next page
}

TEST_F(DlgViewProm, AllZeroPageShowsDots) {
  m_anBytes.fill(0);
  Run([](D& d) {
    for (int nRow = 0; nRow < 16; ++nRow) EXPECT_EQ(Cell(d, nRow, 17), std::string(16, '.'));
    d.UserClick(IDOK);
  });
}

// Each byte is one character, the one of its code in the Windows Latin page, even
// where two bytes would read as one UTF-8 character ("\xC3\xA9" is two, not "\u00e9").
TEST_F(DlgViewProm, HighBytesShowOneCharacterEach) {
  m_anBytes.fill('a');
  m_anBytes[0] = 0xC3;
  m_anBytes[1] = 0xA9;
  m_anBytes[2] = 0x80;
  m_anBytes[3] = 0x9F;
  m_anBytes[15] = 0xFF;
  Run([](D& d) {
    EXPECT_EQ(Cell(d, 0, 17), "\u00c3\u00a9\u20ac\u0178aaaaaaaaaaa\u00ff");
    d.UserClick(IDOK);
  });
}

// A page of every byte value: each shows one visible glyph, and those without a
// glyph of their own (controls, unused codes, no-break space, soft hyphen) a dot.
TEST_F(DlgViewProm, EveryByteValueShowsOneVisibleCharacter) {
  for (int i = 0; i < 256; ++i) m_anBytes[static_cast<std::size_t>(i)] = i;
  std::vector<std::string> astrRows;
  Run([&](D& d) {
    for (int nRow = 0; nRow < 16; ++nRow) astrRows.push_back(Cell(d, nRow, 17));
    d.UserClick(IDOK);
  });
  ASSERT_EQ(astrRows.size(), 16u);
  EXPECT_EQ(astrRows[0], std::string(16, '.'));
  EXPECT_EQ(astrRows[1], std::string(16, '.'));
  EXPECT_EQ(astrRows[2], " !\"#$%&'()*+,-./");
  EXPECT_EQ(astrRows[7], "pqrstuvwxyz{|}~.");
  EXPECT_EQ(astrRows[8], "\u20ac.\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152.\u017d.");
  EXPECT_EQ(astrRows[9], ".\u2018\u2019\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153.\u017e\u0178");
  EXPECT_EQ(astrRows[10], ".\u00a1\u00a2\u00a3\u00a4\u00a5\u00a6\u00a7\u00a8\u00a9\u00aa\u00ab\u00ac.\u00ae\u00af");
  EXPECT_EQ(astrRows[15], "\u00f0\u00f1\u00f2\u00f3\u00f4\u00f5\u00f6\u00f7\u00f8\u00f9\u00fa\u00fb\u00fc\u00fd\u00fe\u00ff");
  // Every row is 16 characters wide, whatever its bytes.
  for (const std::string& str : astrRows) {
    SCOPED_TRACE(str);
    EXPECT_EQ(std::count_if(str.begin(), str.end(), [](char c) { return (c & 0xC0) != 0x80; }), 16);
  }
}

TEST_F(DlgViewProm, MovesEndTheDialogForTheNewPage) {
  struct Case {
    const char* pszComment;
    int nButton;
    std::uint32_t nFrom;
    std::uint32_t nTo;
  };
  for (const Case& c : {Case{"a page back stops at 0", D::IDC_PREV_PAGE, 0x80, 0},
                        Case{"a page back", D::IDC_PREV_PAGE, 0x180, 0x80},
                        Case{"a line back stops at 0", D::IDC_PREV_LINE, 0x8, 0},
                        Case{"a line on", D::IDC_NEXT_LINE, 0x100, 0x110},
                        Case{"past the top wraps", D::IDC_NEXT_PAGE, 0xFFFFFF80, 0x80}}) {
    SCOPED_TRACE(c.pszComment);
    m_dlg.m_nPageStart = c.nFrom;
    Run([&](D& d) { d.UserClick(c.nButton); });
    EXPECT_EQ(m_dlg.m_bReread, 1);
    EXPECT_EQ(m_dlg.m_nPageStart, c.nTo);
  }
}

TEST_F(DlgViewProm, UpdateScreenChecksTheAddress) {
  m_dlg.m_nBusWidth = 32;
  m_dlg.m_nPageStart = 0x40;
  // Nine digits and a 0x prefix are refused and keep the page.
  for (const char* pszBad : {"100000000", "0x10", "12G"}) {
    SCOPED_TRACE(pszBad);
    Run(
        [&](D& d) {
          d.UserEditText(D::IDC_ADDRESS, pszBad);
          d.UserClick(D::IDC_UPDATE_SCREEN);
          EXPECT_FALSE(d.IsEnded());
          d.UserClick(IDOK);
        },
        [this] { m_ui.ExpectMessageBox(D::kMsgBadAddress); });
    EXPECT_EQ(m_dlg.m_nPageStart, 0x40u);
  }
  // Lower case is taken and aligned to the bus; an empty box means 0.
  Run([](D& d) {
    d.UserEditText(D::IDC_ADDRESS, "abcdef7");
    d.UserClick(D::IDC_UPDATE_SCREEN);
  });
  EXPECT_EQ(m_dlg.m_bReread, 1);
  EXPECT_EQ(m_dlg.m_nPageStart, 0xABCDEF4u);
  Run([](D& d) {
    d.UserEditText(D::IDC_ADDRESS, "");
    d.UserClick(D::IDC_UPDATE_SCREEN);
  });
  EXPECT_EQ(m_dlg.m_nPageStart, 0u);
}

TEST_F(DlgViewProm, AlignsToTheBusWidth) {
  for (auto [nWidth, nAligned] : {std::pair{8, 0x13u}, std::pair{16, 0x12u}, std::pair{32, 0x10u}}) {
    SCOPED_TRACE(nWidth);
    m_dlg.m_nBusWidth = nWidth;
    EXPECT_EQ(m_dlg.AlignToDisplayWidth(0x13), nAligned);
  }
}

TEST_F(DlgViewProm, SaveAsksForTheRegionAndEnds) {
  m_dlg.m_nPageStart = 0x300;
  Run(
      [](D& d) {
        // Cancel changes nothing.
        d.UserClick(D::IDC_SAVE_PROM);
        EXPECT_FALSE(d.IsEnded());
        d.UserClick(D::IDC_SAVE_PROM);
      },
      [this] {
        m_ui.ExpectDialog<CDlgSaveProm>(CDlgSaveProm::IDD, [](CDlgSaveProm& s) { s.UserClick(IDCANCEL); });
        m_ui.ExpectDialog<CDlgSaveProm>(CDlgSaveProm::IDD, [](CDlgSaveProm& s) {
          s.m_strFileName = "/tmp/page.prom";
          s.UserClick(CDlgSaveProm::IDC_SRECORD);
          s.UserClick(IDOK);
        });
      });
  EXPECT_EQ(m_dlg.m_bSaveRequested, 1);
  EXPECT_EQ(m_dlg.m_bReread, 0);
  EXPECT_EQ(m_dlg.m_strSaveFile, "/tmp/page.prom");
  EXPECT_EQ(m_dlg.m_nSaveStart, 0x300u);
  EXPECT_EQ(m_dlg.m_nSaveEnd, 0x3FFu);
  EXPECT_EQ(m_dlg.m_bSaveSrecord, 1);
}

TEST_F(DlgViewProm, SpiModeShowsTheSizeAndHidesTheWidths) {
  m_dlg.m_bSpiMode = 1;
  m_dlg.m_nDeviceSize = 0x200000;
  Run([](D& d) {
    EXPECT_TRUE(d.Control(D::IDC_DEVICE_SIZE).visible);
    EXPECT_TRUE(d.Control(D::IDC_DEVICE_SIZE_LABEL).visible);
    EXPECT_EQ(d.GetDlgItemText(D::IDC_DEVICE_SIZE), "200000");
    for (int nId : {D::IDC_DISPLAY_AS, D::IDC_8_BITS, D::IDC_16_BITS, D::IDC_32_BITS})
      EXPECT_FALSE(d.Control(nId).visible) << nId;
    EXPECT_EQ(d.Control(D::IDC_DUMP_LIST).columns.size(), 18u);
    d.OnCancel();  // Esc
  });
  EXPECT_EQ(m_dlg.m_bReread, 0);
}

}  // namespace dlg_view_prom_test
}  // namespace tavrin
