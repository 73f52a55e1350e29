// Every reader of outside input through the one check of the platform layer: a
// file one byte over the reader's limit, a folder and a pipe are each refused
// with the reader's own words for a file that cannot be opened, and nothing of
// them is taken; a file at the limit is read where writing one is cheap.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "device/BsdlReader.h"
#include "device/NetNamesFile.h"
#include "device/ScanObj.h"
#include "device/ScanPin.h"
#include "devicedialogs/DeviceLoadNetNamesP8.h"
#include "devicedialogs/PackageDrawing.h"
#include "devicedialogs/PackageIndex.h"
#include "devicedialogs/TempFolder.h"
#include "document/ConfigFile.h"
#include "document/ScanFileCommands.h"
#include "document/ScanFileLines.h"
#include "document/ZelvorDoc.h"
#include "flash/devicebuilder/FlashDeviceFile.h"
#include "flash/devicebuilder/ScanFlashDeviceDef.h"
#include "flash/engine/FlashDataFile.h"
#include "flash/engine/FlashDeviceFileLookup.h"
#include "flash/setup/FlashSetupFile.h"
#include "flash/setup/FlashSetupRecord.h"
#include "flash/spi/DlgFlashSpiEraseOptions.h"
#include "flash/spi/SpiDeviceList.h"
#include "flash/spi/SpiFlashSetupRecord.h"
#include "flash/spi/SpiSetupFile.h"
#include "platform/Bitmap.h"
#include "platform/CommonDialogs.h"
#include "platform/Dialog.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "port/JtagPort.h"
#include "support/EnvOverride.h"
#include "support/NullPort.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace file_readers_test {

using test::CScriptedUi;
using test::CTempFolder;
namespace fs = std::filesystem;

// Documents whose reader does not look at the work folder's tables are built on the shared data
// folder; the slash lets a name be appended directly.
const std::string kDataDir = TEST_DATA_DIR "/";
// Files at the limit are written only up to this size, to keep the test quick.
constexpr std::uintmax_t kCheapLimit = 1u << 20;

// Only AtLimit is expected to be taken; each of the other three must be refused (see bRefused in
// the test).
enum class Kind { OneByteOver, Folder, Pipe, AtLimit };

// Gives the words for SCOPED_TRACE, so a failure names the case; the return after the switch
// covers a value of Kind that the cases do not list.
const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::OneByteOver: return "one byte over the limit";
    case Kind::Folder: return "a folder";
    case Kind::Pipe: return "a pipe without a writer";
    case Kind::AtLimit: return "exactly the limit";
  }
  return "";
}

using test::CEnvOverride;

// One case of one reader.
struct Context {
  // A reference: a Context must not outlive the CScriptedUi that the test loop builds for the
  // case.
  CScriptedUi& ui;
  std::string work;  // the work folder, with a trailing separator
  std::string path;  // the file the reader is given
  // Left empty for a reader whose words are an error line (bErrorLine), so those words are
  // compared with Outcome::astrErrors rather than queued as a box.
  std::string box;   // the message box the reader must show; empty for none
  // Queues the reader's message box, if any, where the reader comes to show it.
  void ExpectBox() const {
    // Each read lambda calls this just before the call that would show the box; VerifyAllShown
    // then fails the case if a queued box never appeared.
    if (!box.empty()) ui.ExpectMessageBox(box);
  }
};

struct Outcome {
  // Each lambda sets this from a value that only the head of the file can supply, such as grid
  // size 16 or the port title "Pod", so a refused file leaves it false.
  bool bTaken = false;                   // something of the file reached the reader's result
  std::vector<std::string> astrErrors;  // the reader's error lines, for a reader that keeps them
};

struct Reader {
  const char* name;
  // OneByteOver files are nLimit + 1 bytes long and AtLimit files exactly nLimit; AtLimit is
  // skipped when nLimit is above kCheapLimit.
  std::uintmax_t nLimit;
  // Empty for the profile, whose path comes from CProfile::FilePath() under the case's own
  // configuration folder.
  std::string strFile;  // where the reader looks, from the work folder
  // The reader's words for the refused file; empty when it refuses without a word.
  std::function<std::string(const std::string& path, FileReadResult why)> refusal;
  // The words are an error line of the reader's result, not a message box.
  bool bErrorLine;
  // The start of the file at the limit (lines of blanks fill the rest), which must be taken.
  std::string strHead;
  // Runs the reader on Context::path and reports what it took; it must queue Context::box itself,
  // at the point where the reader would show it.
  std::function<Outcome(const Context&)> read;
};

// The standard tables the document reads when it is built on a work folder.
void WriteTables(const std::string& work) {
  // Making CustomPackages also makes PinFiles, which every table below is written into.
  fs::create_directories(work + "PinFiles/CustomPackages");
  // Rows whose file is one of these tables have MakeFile replace it afterwards, so the document
  // reads the case's file in its place.
  const std::pair<const char*, const char*> tables[] = {
      {"PinFiles/PkgsPinFiles.pkg", "SOIC8 SO8\n"},
      {"PinFiles/PkgTypes.pkg", "SOIC8\n"},
      {"PinFiles/PkgTypesDims.pkg", "SOIC8 (8 pins)\n"},
      {"PinFiles/MfrId.codes", "00000001001 Intel\n"},
      {"PinFiles/Flash_Mfr_ID.codes", "10001001 Intel\n"},
  };
  // An ASSERT here returns only from WriteTables; the caller checks HasFatalFailure after MakeFile
  // before it goes on.
  for (const auto& [name, text] : tables) ASSERT_TRUE(WriteWholeFile(work + name, text)) << name;
}

void MakeFile(const std::string& path, Kind kind, std::uintmax_t nLimit, const std::string& strHead) {
  // The error_code overloads keep remove_all on a missing path and create_directories on an
  // existing folder from throwing.
  std::error_code ec;
  // Whatever stands at the path goes first, which includes a table written by WriteTables, so each
  // Kind starts from nothing.
  fs::remove_all(path, ec);
  fs::create_directories(fs::path(path).parent_path(), ec);
  switch (kind) {
    case Kind::OneByteOver:
      // Sparse: the reader must refuse it by its size, before reading a byte.
      ASSERT_TRUE(WriteWholeFile(path, strHead));
      // resize_file pads with zero bytes after the head; for a limit of N the file is N + 1 bytes
      // long.
      fs::resize_file(path, nLimit + 1, ec);
      ASSERT_FALSE(ec) << ec.message();
      break;
    case Kind::Folder: ASSERT_TRUE(fs::create_directory(path, ec)) << ec.message(); break;
    // Opening a FIFO for reading with no writer blocks, so a reader that opens before it checks
    // the file type would hang the case.
    case Kind::Pipe: ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path; break;
    case Kind::AtLimit: {
      // Lines of blanks, which every reader passes over, fill it up.
      std::string text = strHead;
      const std::string blanks = std::string(63, ' ') + '\n';
      while (text.size() + blanks.size() <= nLimit) text += blanks;
      // Newlines make up the remainder, 52 in that example, so the size is exactly nLimit; the
      // head must not be longer than the limit.
      text += std::string(static_cast<std::size_t>(nLimit) - text.size(), '\n');
      ASSERT_TRUE(WriteWholeFile(path, text));
      break;
    }
  }
}

const std::string kFlashSetupRefusal = "There was an error opening Flash Setup File: ";
// The two setup readers share kFlashSetupRefusal, and both device readers share this one.
const std::string kFlashDeviceRefusal = "There was an error opening Flash Device File: ";

std::vector<Reader> Readers() {
  // The program's own tables keep their fixed words.
  auto tableMissing = [](const std::string& path, FileReadResult) {
    // The words never carry the reason, so the FileReadResult argument is ignored.
    return "Could not open file " + path + ". Contact vendor for Help";
  };
  return {
      {"BSDL file", CBsdlReader::kMaxFileBytes, "bsdl/chip.bsd",
       [](const std::string& path, FileReadResult why) {
         // TooLarge gives fixed words without the path; any other reason gives the path, then the
         // reason's text on a line of its own.
         return why == FileReadResult::TooLarge ? std::string("BSDL file is larger than 16 MB")
                                                : "Could not open BSDL file " + path + "\n" + FileReadReasonText(why);
       },
       true, "", [](const Context& c) {
         Outcome out;
         CScanObj dev;
         ReadBsdlForSimulation(c.path, "TST8", dev, out.astrErrors);
         // The only row with bErrorLine set: its refusal goes to out.astrErrors, and taken means
         // at least one BSDL text line was counted.
         out.bTaken = dev.m_nBsdlTextLines > 0;
         return out;
       }},
      {"scan file", CScanFileLines::kMaxFileBytes, "board.scn",
       [](const std::string& path, FileReadResult why) { return WithReadReason("Could not open file " + path, why); },
       false, "",
       [](const Context& c) {
         CZelvorDoc doc(kDataDir);
         c.ExpectBox();
         DoFileOpen(doc, c.path);
         // Taken once the document adopts the file as its save path.
         return Outcome{doc.m_strSavePath == c.path, {}};
       }},
      {"configuration file", kMaxConfigFileBytes, "PinFiles/Omvyre.cfg", {}, false, "<GridSize> 16\n",
       [](const Context& c) {
         CZelvorDoc doc(kDataDir);
         // ReadConfigFile finds its file from the work folder, so this must be set before the
         // call.
         doc.m_strWorkDir = c.work;
         doc.ReadConfigFile();
         return Outcome{doc.m_nGridSize == 16, {}};
       }},
      {"SVF script", CZelvorDoc::kMaxScriptFileBytes, "run.svf",
       [](const std::string& path, FileReadResult why) {
         return WithReadReason("There was an error opening SVF file: " + path + ".\nContact your vendor for help", why);
       },
       false, "", [](const Context& c) {
         CZelvorDoc doc(kDataDir);
         doc.m_strScriptPath = c.path;
         c.ExpectBox();
         return Outcome{doc.ReadScriptFile("OPEN") == 1, {}};
       }},
      {"script header template", CZelvorDoc::kMaxScriptHeaderBytes, "PinFiles/SVFfileHeader.txt", {}, false,
       "! from the template\n", [](const Context& c) {
         CZelvorDoc doc(kDataDir);
         doc.m_strWorkDir = c.work;
         doc.m_strScriptPath = c.work + "new.svf";
         // The new script is made even when the template is refused, so 1 is expected for every
         // Kind; only the template's line shows that it was taken.
         EXPECT_EQ(doc.ReadScriptFile("NEW"), 1);
         // Only the first m_nScriptLines entries are searched.
         const auto end = doc.m_astrScript.begin() + doc.m_nScriptLines;
         return Outcome{std::find(doc.m_astrScript.begin(), end, "! from the template") != end, {}};
       }},
      {"flash setup file", CFlashSetupFile::kMaxFileBytes, "setup.fls",
       [](const std::string& path, FileReadResult why) {
         return WithReadReason(kFlashSetupRefusal + path + ".\nContact vendor for help", why);
       },
       false,
       "<Setup DataFile>\nimage.s19\n", [](const Context& c) {
         CFlashSetupRecord setup;
         const std::vector<CScanObj*> apNone;
         CFlashSetupFile file(setup, apNone);
         c.ExpectBox();
         const int nRead = file.LoadFlashSetupFile(c.path);
         // Taken when the call returns 1 and the data file name from the head reached the record.
         return Outcome{nRead == 1 && setup.m_strFlashDataFile == "image.s19", {}};
       }},
      {"SPI setup file", CSpiSetupFile::kMaxFileBytes, "setup.spi",
       [](const std::string& path, FileReadResult why) {
         return WithReadReason(kFlashSetupRefusal + path + ".\nContact vendor for help", why);
       },
       false,
       "<SPI Setup DataFile>\nimage.s19\n", [](const Context& c) {
         CSpiFlashSetupRecord setup;
         const std::vector<CScanObj*> apNone;
         CSpiDeviceList list;
         CSpiSetupFile file(setup, apNone, list);
         c.ExpectBox();
         const int nRead = file.LoadSpiSetupFile(c.path);
         return Outcome{nRead == 1 && setup.m_strSpiDataFile == "image.s19", {}};
       }},
      {"flash device file, builder", CFlashDeviceFile::kMaxFileBytes, "FlashDevices/part.flash",
       [](const std::string& path, FileReadResult why) {
         return WithReadReason(kFlashDeviceRefusal + path + ".\nContact vendor for help", why);
       },
       false, "<Device Size>\n21\n", [](const Context& c) {
         CScanFlashDeviceDef def;
         CFlashDeviceFile file(def);
         file.m_strLoadPath = c.path;
         c.ExpectBox();
         const int nRead = file.LoadFlashDeviceFile();
         return Outcome{nRead == 1 && def.m_strDeviceSize == "21", {}};
       }},
      {"flash device file, engine", CFlashDeviceFile::kMaxFileBytes, "FlashDevices/part.flash",
       [](const std::string& path, FileReadResult why) {
         return WithReadReason(kFlashDeviceRefusal + path + ".\nContact vendor for help", why);
       },
       false, "<Device Size>\n21\n", [](const Context& c) {
         PromInfoArray aProms{};
         CFlashDeviceFileLookup lookup(aProms);
         c.ExpectBox();
         const int nRead = lookup.ReadFlashDeviceFile(c.path);
         // aProms is value-initialised, so an exponent of 21 in the first entry can come only from
         // the file.
         return Outcome{nRead == 1 && aProms[0].m_nDeviceSizeExp == 21, {}};
       }},
      {"SPI device list", CSpiDeviceList::kMaxFileBytes, std::string("FlashDevices/") + CSpiDeviceList::kFileName,
       [](const std::string&, FileReadResult why) {
         // The refusal ignores the path and tells the user there are no saved devices, followed by
         // the reason.
         return WithReadReason("There are no saved devices, you must add new devices.", why);
       },
       false, "MFRA PART1 0xC2\n", [](const Context& c) {
         const std::string strFolder = c.work + "FlashDevices/";
         CSpiDeviceList list;
         // The list reads through this pointer, so strFolder must stay alive until
         // LoadSpiDeviceFile returns.
         list.m_pstrDeviceFolder = &strFolder;
         c.ExpectBox();
         list.LoadSpiDeviceFile();
         return Outcome{list.Count() == 1, {}};
       }},
      {"erase-range file", CDlgFlashSpiEraseOptions::kMaxFileBytes, "ranges.erase",
       [](const std::string&, FileReadResult why) {
         return WithReadReason("There are no saved addresses, you must add new addresses.", why);
       },
       false, "0x0 0x10\n", [](const Context& c) {
         using D = CDlgFlashSpiEraseOptions;
         std::string strFolder = c.work;
         D dlg;
         dlg.m_nDeviceSize = 0x10000;
         dlg.m_bEraseEntireDevice = 0;
         // Starts with one range, 0x20 to 0x30, so a refusal that keeps it leaves the end at 0x30,
         // while a load replaces it with 0x0 to 0x10.
         dlg.m_listRanges = {{0x20, 0x30}};
         dlg.m_pstrDefaultFlashDir = &strFolder;
         // When the dialog shows, the file dialog is answered with the case's path, the box is
         // queued, Load is clicked, and Cancel closes the dialog.
         c.ui.ExpectDialog<D>(D::IDD, [&c](D& shown) {
           c.ui.ExpectFileDialog(c.path);
           c.ExpectBox();
           shown.UserClick(D::IDC_LOAD);
           shown.UserClick(IDCANCEL);
         });
         dlg.DoModal();
         // The ranges are read after DoModal, with the loaded list still on the dialog object
         // after Cancel.
         return Outcome{dlg.m_listRanges.size() == 1 && dlg.m_listRanges[0].m_nEnd == 0x10, {}};
       }},
      {"flash data file", CFlashDataFile::kMaxFileBytes, "image.s19",
       [](const std::string& path, FileReadResult) { return "Could not open Data File: " + path + "."; }, false, "",
       [](const Context& c) {
         CFlashDataFile file;
         c.ExpectBox();
         return Outcome{file.OpenDataFile(c.path) == 1, {}};
       }},
      {"pin drawing", kMaxPinDrawingBytes, "PinFiles/SO8z2.pin", {}, false, "Bitmaps/NotUsed.bmp\n",
       [](const Context& c) {
         // Seeded with "stale" and -1, so only a read that rewrites both the lines and the count
         // is taken.
         std::vector<std::string> astrLines = {"stale"};
         int nCount = -1;
         const int nRead = CScanObj::ReadPinFileLines(c.path, astrLines, nCount);
         return Outcome{nRead == 1 && nCount == 1 && astrLines.at(0) == "Bitmaps/NotUsed.bmp", {}};
       }},
      {"package index", kMaxPackageIndexBytes, "PinFiles/PkgTypes.pkg", tableMissing, false, "QFP100\n",
       [](const Context& c) {
         // The document reads its tables while it is built, so the box has to be queued before the
         // constructor runs.
         c.ExpectBox();
         // Built on the work folder, so it reads the tables written there, with this one replaced
         // by the case's file.
         CZelvorDoc doc(c.work);
         return Outcome{doc.m_nPkgTypeCount == 1 && doc.m_astrPkgTypes[0] == "QFP100", {}};
       }},
      {"manufacturer codes", CZelvorDoc::kMaxMfrTableBytes, "PinFiles/MfrId.codes", tableMissing, false,
       "00000000001 AMD\n", [](const Context& c) {
         c.ExpectBox();
         CZelvorDoc doc(c.work);
         return Outcome{doc.m_nJedecMfr == 1 && doc.m_aJedecMfr[0].m_strName == "AMD", {}};
       }},
      {"port location file", CJtagPort::kMaxLocationFileBytes, "PinFiles/LPTz2.port",
       [](const std::string&, FileReadResult) { return std::string("Could not open port loc file LPTz?"); }, false,
       "Pod\n0 0 40 60\n", [](const Context& c) {
         test::CNullPort port;
         port.m_strLocationFile = c.path;
         // Preset, so that a refused file leaves a title other than "Pod".
         port.m_strTitle = "before";
         c.ExpectBox();
         port.ReadPortLocationFile();
         return Outcome{port.m_strTitle == "Pod" && port.m_nWidth == 60, {}};
       }},
      {"net-names file", CNetNamesFile::kMaxFileBytes, "board.txt",
       [](const std::string& path, FileReadResult why) { return WithReadReason("Could not open file " + path, why); },
       false, "1 NET1\n",
       [](const Context& c) {
         CDeviceLoadNetNamesP8 page;
         CScanPin pin("IO0", "1");
         page.m_apPins.push_back(&pin);
         page.m_nPins = 1;
         CPropertySheet sheet("nets");
         sheet.AddPage(&page);
         // While the sheet is up, the file dialog gives the case's path, the box is queued, the
         // page's load button is clicked, and OK closes the sheet.
         c.ui.ExpectSheet("nets", [&](CPropertySheet& shown) {
           c.ui.ExpectFileDialog(c.path);
           c.ExpectBox();
           page.UserClick(CDeviceLoadNetNamesP8::IDC_LOAD_NET_NAMES);
           shown.PressOK();
         });
         sheet.DoModal();
         // Taken only when the page marks the file as loaded and the one pin gets the net name
         // from the head.
         return Outcome{page.m_bFileLoaded == 1 && pin.m_strNetName == "NET1", {}};
       }},
      {"bitmap", kMaxBitmapFileBytes, "Bitmaps/LED.bmp", {}, false, "", [](const Context& c) {
         CDrawSurface surface;
         const bool bRead = LoadBitmapFile(c.path, surface);
         // Counted as taken if the call reports success or the surface got any content at all, so
         // a reader that fills the surface while returning false is still caught.
         return Outcome{bRead || !surface.IsEmpty(), {}};
       }},
      {"profile", CProfile::kMaxFileBytes, "", {}, false, "[Settings]\nKey=taken\n", [](const Context&) {
         // The profile's path comes from the configuration folder set for the case, and a refused
         // file gives the default "none".
         return Outcome{CProfile::GetProfileString("Settings", "Key", "none") == "taken", {}};
       }},
  };
}

TEST(FileReaders, RefuseWhatIsNoRegularFileOrLargerThanTheirLimit) {
  for (const Reader& reader : Readers()) {
    for (Kind kind : {Kind::OneByteOver, Kind::Folder, Kind::Pipe, Kind::AtLimit}) {
      // Writing files larger than kCheapLimit would slow the run, so at-limit files are written
      // only for small limits.
      if (kind == Kind::AtLimit && reader.nLimit > kCheapLimit) continue;
      SCOPED_TRACE(std::string(reader.name) + ", " + KindName(kind));
      CTempFolder dir;
      const std::string work = dir.Path();
      WriteTables(work);
      // The profile lives under the configuration folder, which each case has of its own.
      CEnvOverride xdg("XDG_CONFIG_HOME", work + "config");
      const std::string path = reader.strFile.empty() ? CProfile::FilePath() : work + reader.strFile;
      MakeFile(path, kind, reader.nLimit, reader.strHead);
      // An ASSERT inside WriteTables or MakeFile returns only from that helper, so the fatal
      // failure is checked here before any reader runs.
      if (::testing::Test::HasFatalFailure()) return;

      const bool bRefused = kind != Kind::AtLimit;
      // Over the limit maps to TooLarge; a folder or a pipe maps to NotRegular. A row without a
      // refusal function expects no words.
      const std::string strSaid =
          bRefused && reader.refusal
              ? reader.refusal(path, kind == Kind::OneByteOver ? FileReadResult::TooLarge : FileReadResult::NotRegular)
              : std::string();
      CScriptedUi ui;
      const Context c{ui, work, path, reader.bErrorLine ? std::string() : strSaid};
      const Outcome out = reader.read(c);
      ui.VerifyAllShown();
      // Taken exactly when the file is at the limit; every refused kind must leave nothing of the
      // file in the result.
      EXPECT_EQ(out.bTaken, !bRefused);
      if (reader.bErrorLine && bRefused) {
        // The error list holds the refusal words and nothing else.
        EXPECT_EQ(out.astrErrors, std::vector<std::string>{strSaid});
      }
    }
  }
}

// An empty setup or device file would load as nothing but defaults; it is refused
// like a file that cannot be opened, with the reason, and changes nothing.
TEST(FileReaders, RefuseEmptySetupAndDeviceFiles) {
  const std::string setupReaders[] = {"flash setup file", "SPI setup file", "flash device file, builder",
                                      "flash device file, engine"};
  for (const Reader& reader : Readers()) {
    // Rows are matched by their exact Reader::name.
    if (std::find(std::begin(setupReaders), std::end(setupReaders), reader.name) == std::end(setupReaders)) continue;
    // A file of no bytes and a file of nothing but whitespace are both expected to be refused as
    // Empty.
    for (const char* text : {"", " \r\n\t\n"}) {
      SCOPED_TRACE(std::string(reader.name) + ", " + (*text ? "blank lines" : "no bytes"));
      CTempFolder dir;
      const std::string work = dir.Path();
      WriteTables(work);
      const std::string path = work + reader.strFile;
      fs::create_directories(fs::path(path).parent_path());
      ASSERT_TRUE(WriteWholeFile(path, text));
      CScriptedUi ui;
      // All four of these rows have a refusal function, so it is called without a check.
      const Context c{ui, work, path, reader.refusal(path, FileReadResult::Empty)};
      EXPECT_FALSE(reader.read(c).bTaken);
      ui.VerifyAllShown();
    }
  }
}

}  // namespace file_readers_test
}  // namespace tavrin
