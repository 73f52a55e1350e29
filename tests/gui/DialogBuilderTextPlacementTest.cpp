// Where the builder sets text down in its line: a package builder's status line
// in the middle of its box, a label in pieces with a raised exponent read
// together as one label in front of its field, and Validate BSDL's IDCODE and
// maker's name whole on both sides.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include "PropertySheetWindow.h"
#include "QtDialogTestSupport.h"
#include "device/ValidateBsdlP2.h"
#include "devicedialogs/DlgBuildBgaPackage.h"
#include "devicedialogs/DlgBuildDipPackage.h"
#include "devicedialogs/DlgBuildDualQfnPackage.h"
#include "devicedialogs/DlgBuildQfpPackage.h"
#include "flash/devicebuilder/DlgFlashDBDevGeometryP1.h"
#include "flash/devicebuilder/DlgFlashDBDevIntrfaceTimingP2.h"
#include "flash/devicebuilder/DlgFlashDeviceBuilder.h"

namespace tavrin {
namespace dialog_builder_text_placement_test {

using test::BackendGuard;
using test::Later;
using test::WidgetOf;

// The columns of a line edit's picture that hold ink, from first to last, inside
// its frame; {-1, -1} when there is none.
std::pair<int, int> InkColumns(QLineEdit& edit) {
  const QImage image = edit.grab().toImage();
  const QColor paper = edit.palette().color(QPalette::Base);
  constexpr int kFrame = 3;
  std::pair<int, int> ink{-1, -1};
  for (int x = kFrame; x < image.width() - kFrame; ++x)
    for (int y = kFrame; y < image.height() - kFrame; ++y) {
      const QColor pixel = image.pixelColor(x, y);
      if (qGray(pixel.rgb()) >= qGray(paper.rgb()) - 64) continue;
      if (ink.first < 0) ink.first = x;
      ink.second = x;
      break;
    }
  return ink;
}

template <class D>
std::function<void(const std::function<void(CDialog&, int)>&)> Builder() {
  return [](const std::function<void(CDialog&, int)>& check) {
    D dialog;
    dialog.m_strWorkDir = TEST_DATA_DIR "/";
    Later([&] {
      check(dialog, D::IDC_STATUS);
      dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
  };
}

TEST(DialogBuilder, PackageBuilderStatusLineStandsInTheMiddleOfItsBox) {
  BackendGuard backend;
  struct Case {
    const char* name;
    std::function<void(const std::function<void(CDialog&, int)>&)> open;
  };
  const Case cases[] = {
      {"BGA/FBGA", Builder<CDlgBuildBgaPackage>()},
      {"DIP/SSOP", Builder<CDlgBuildDipPackage>()},
      {"Dual QFN", Builder<CDlgBuildDualQfnPackage>()},
      {"QFP/PLCC", Builder<CDlgBuildQfpPackage>()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool bChecked = false;
    c.open([&](CDialog& dialog, int nStatus) {
      dialog.SetDlgItemText(nStatus, "Package T8 was created!!");
      QCoreApplication::sendPostedEvents();
      QApplication::processEvents();
      auto* status = WidgetOf<QLineEdit>(dialog, nStatus);
      ASSERT_NE(status, nullptr);
      ASSERT_EQ(status->text(), QStringLiteral("Package T8 was created!!"));
      const auto [nFirst, nLast] = InkColumns(*status);
      ASSERT_GE(nFirst, 0) << "no text drawn";
      const int nLeft = nFirst;
      const int nRight = status->width() - 1 - nLast;
      // A short text leaves as much room on its right as on its left.
      EXPECT_GT(nLeft, status->width() / 5);
      EXPECT_NEAR(nLeft, nRight, 4) << nLeft << " | " << nRight;
      bChecked = true;
    });
    EXPECT_TRUE(bChecked);
  }
}

// The labels of one line, left to right, whose texts are these pieces: the
// first piece's label, and the others beside it under the same parent.
std::vector<QLabel*> PiecesOf(QWidget& page, const std::vector<QString>& astrPieces) {
  QLabel* first = nullptr;
  for (QLabel* label : page.findChildren<QLabel*>())
    if (label->text() == astrPieces.front()) first = label;
  if (!first) return {};
  std::vector<QLabel*> found{first};
  for (size_t i = 1; i < astrPieces.size(); ++i) {
    QLabel* next = nullptr;
    for (QLabel* label : first->parentWidget()->findChildren<QLabel*>())
      if (label->text() == astrPieces[i]) next = label;
    if (!next) return {};
    found.push_back(next);
  }
  return found;
}

TEST(DialogBuilder, PowerOfTwoLabelsReadAsOneLabelBeforeTheirField) {
  BackendGuard backend;
  using Timing = CDlgFlashDBDevIntrfaceTimingP2;
  struct Case {
    int nPage;
    const char* first;
    const char* rest;
    int nField;
  };
  const Case cases[] = {
      {CDlgFlashDeviceBuilder::kPageGeometry, "Device Size (2", "Bytes) N:", CDlgFlashDBDevGeometryP1::IDC_DEVICE_SIZE},
      {CDlgFlashDeviceBuilder::kPageGeometry, "Write Buffer Size (2", "Bytes) N:",
       CDlgFlashDBDevGeometryP1::IDC_WRITE_BUFFER_SIZE},
      {CDlgFlashDeviceBuilder::kPageTiming, "Typical Single Word Program Timeout (2", "uS)  N:",
       Timing::IDC_TIMEOUT_SINGLE_BYTE},
      {CDlgFlashDeviceBuilder::kPageTiming, "Typical Full Chip EraseTimeout (2", "mS)  N:",
       Timing::IDC_TIMEOUT_CHIP_ERASE},
      {CDlgFlashDeviceBuilder::kPageTiming, "Max Chip Erase Factor (2", "x Typical)  N:",
       Timing::IDC_MAX_CHIP_ERASE_FACTOR},
  };
  bool bChecked = false;
  Later([&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.first);
      // A page's widgets are laid out once its tab is in front.
      auto* tabs = window->findChild<QTabWidget*>();
      ASSERT_NE(tabs, nullptr);
      tabs->setCurrentIndex(c.nPage);
      CDialogBuilder* page = window->PageBuilder(c.nPage);
      ASSERT_NE(page, nullptr);
      ASSERT_TRUE(test::WaitFor([&] { return tabs->currentIndex() == c.nPage && page->Host()->isVisible(); }));
      const std::vector<QLabel*> pieces =
          PiecesOf(*page->Host(), {QString::fromLatin1(c.first), QStringLiteral("N"), QString::fromLatin1(c.rest)});
      ASSERT_EQ(pieces.size(), 3u);
      const auto place = [page](QWidget* w) { return QRect(w->mapTo(page->Host(), QPoint(0, 0)), w->size()); };
      const QRect base = place(pieces[0]), exponent = place(pieces[1]), rest = place(pieces[2]);
      const int nSpace = pieces[0]->fontMetrics().horizontalAdvance(QLatin1Char(' '));
      // "2" and its exponent touch; a space's width parts the exponent from "Bytes".
      EXPECT_EQ(exponent.left(), base.right() + 1);
      EXPECT_GE(rest.left() - exponent.right() - 1, nSpace / 2);
      EXPECT_LE(rest.left() - exponent.right() - 1, 2 * nSpace);
      // The exponent is smaller than its line and raised to its top.
      EXPECT_LT(pieces[1]->fontInfo().pixelSize(), pieces[0]->fontInfo().pixelSize());
      EXPECT_LE(exponent.top(), base.top());
      EXPECT_LT(exponent.bottom(), base.bottom());
      EXPECT_LT(rest.top(), base.bottom());
      EXPECT_GT(rest.bottom(), base.top());
      // The field follows the whole label on its line.
      QWidget* field = page->Widget(c.nField);
      ASSERT_NE(field, nullptr);
      const QRect box = place(field);
      EXPECT_GT(box.left(), rest.right());
      EXPECT_LT(box.top(), rest.bottom());
      EXPECT_GT(box.bottom(), rest.top());
    }
    bChecked = true;
    window->close();
  });
  RunFlashDeviceBuilder({}, 0, TEST_DATA_DIR "/");
  EXPECT_TRUE(bChecked);
}

// The Details page shows the IDCODE and the maker's name the device gave whole,
// beside the BSDL file's: a 32-bit pattern, the demo board's MCU maker and one of
// the longest names of the JEDEC list.
TEST(DialogBuilder, ValidateBsdlDetailsShowTheIdcodeAndMakerWholeOnBothSides) {
  BackendGuard backend;
  using P = CValidateBsdlP2;
  struct Case {
    const char* what;
    int id;
    const char* text;
  };
  const Case cases[] = {
      {"device IDCODE", P::IDC_READ_IDCODE, "00110000000101000100100101010101"},
      {"device maker", P::IDC_READ_MFR_NAME, "Guangzhou Zhouji Electronic Co Ltd"},
      {"BSDL maker", P::IDC_BSDL_MFR_NAME, "Guangzhou Zhouji Electronic Co Ltd"},
      {"device maker, long", P::IDC_READ_MFR_NAME, "Shenzhen Visions Chip Electronic Technology"},
      {"BSDL maker, long", P::IDC_BSDL_MFR_NAME, "Shenzhen Visions Chip Electronic Technology"},
  };
  P page;  // no port and no devices: the page only lays itself out
  Later([&] {
    auto* window = qobject_cast<CPropertySheetWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(window, nullptr);
    CDialogBuilder* builder = window->PageBuilder(0);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      page.SetDlgItemText(c.id, c.text);
      auto* edit = qobject_cast<QLineEdit*>(builder->Widget(c.id));
      ASSERT_NE(edit, nullptr);
      ASSERT_TRUE(test::WaitFor([&] { return edit->text().toStdString() == c.text; }));
      // Ink as wide as the text's advance, less its letters' side bearings: none cut.
      const std::pair<int, int> ink = InkColumns(*edit);
      const int nAdvance = edit->fontMetrics().horizontalAdvance(edit->text());
      ASSERT_GE(ink.first, 0);
      EXPECT_GE(ink.second - ink.first + 1, nAdvance - 4) << "ink " << ink.first << ".." << ink.second;
    }
    window->close();
  });
  CPropertySheet sheet("Validate BSDL");
  sheet.AddPage(&page);
  sheet.DoModal();
}

}  // namespace dialog_builder_text_placement_test
}  // namespace tavrin
