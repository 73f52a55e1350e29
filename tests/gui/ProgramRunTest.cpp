// A termination signal ends the program whichever window is up: during start-up,
// while a dialog of the main window's making or of the start-up file shows, as
// once the main window's event loop runs.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

#include "ProgramRun.h"
#include "QtDialogTestSupport.h"
#include "SignalDefaults.h"
#include "devicedialogs/TempFolder.h"
#include "platform/TextFile.h"
#include "support/EnvOverride.h"
#include "support/HangWatchdog.h"

namespace tavrin {
namespace program_run_test {

namespace fs = std::filesystem;

// Raises SIGTERM as the first modal dialog shows, or with bAtSplash as the
// splash shows, and again at each dialog window that shows after it, so that a
// program that took no notice still ends.
class CSignalAtFirstModal : public QObject {
 public:
  explicit CSignalAtFirstModal(bool bAtSplash) : m_bAtSplash(bAtSplash) { qApp->installEventFilter(this); }
  ~CSignalAtFirstModal() override { qApp->removeEventFilter(this); }
  // Each by its title and, for a message box, its text.
  const QString& Signalled() const { return m_signalled; }
  const QStringList& ShownAfter() const { return m_after; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (event->type() != QEvent::Show || !dialog || !dialog->isWindow()) return false;
    const bool bSplash = dialog->windowType() == Qt::SplashScreen;
    if (m_signalled.isEmpty() && (m_bAtSplash ? !bSplash : !dialog->isModal())) return false;
    const auto* box = qobject_cast<QMessageBox*>(dialog);
    const QString what = (bSplash ? QStringLiteral("splash") : dialog->windowTitle()) + QStringLiteral(": ") +
                         (box ? box->text() : QString());
    if (m_signalled.isEmpty()) m_signalled = what;
    else m_after << what;
    ::raise(SIGTERM);
    return false;
  }

 private:
  bool m_bAtSplash;
  QString m_signalled;
  QStringList m_after;
};

// A work folder that reaches the shipped data through links, but for its own
// configuration file, its own copy of the demo scan file, a scan file that is
// not one, and, when bTypeDims is false, no package dimension table.
void MakeWorkFolder(const fs::path& work, bool bTypeDims, const std::string& strConfig) {
  const fs::path data = TEST_DATA_DIR;
  std::error_code ec;
  fs::create_directories(work / "PinFiles", ec);
  for (const auto& entry : fs::directory_iterator(data, ec)) {
    const fs::path name = entry.path().filename();
    if (name != "PinFiles" && name != "Demo.scn") fs::create_symlink(entry.path(), work / name, ec);
  }
  for (const auto& entry : fs::directory_iterator(data / "PinFiles", ec)) {
    const fs::path name = entry.path().filename();
    if (bTypeDims || name != "PkgTypesDims.pkg") fs::create_symlink(entry.path(), work / "PinFiles" / name, ec);
  }
  fs::copy_file(data / "Demo.scn", work / "Demo.scn", ec);
  EXPECT_TRUE(WriteWholeFile((work / "NotAScan.scn").string(), "no scan file\n"));
  if (!strConfig.empty()) {
    EXPECT_TRUE(WriteWholeFile((work / "PinFiles/Omvyre.cfg").string(), strConfig));
  }
}

TEST(ProgramRun, SignalDuringAStartUpDialogEndsTheProgram) {
  const struct {
    const char* name;
    bool bTypeDims;
    std::string strConfig;
    const char* pszDialog;  // part of what the one dialog shown says
    bool bAtSplash = false;  // the signal comes as the splash shows, not a modal dialog
  } cases[] = {
      {"a message box while the main window is made", false, "", "PkgTypesDims.pkg"},
      {"Port Setup while the start-up file opens, no pod on the board", true,
       "<StartupScnFile> Demo.scn\n<UseStartupScnFile> 1\n", "Port Setup"},
      {"a message box while the start-up file opens", true,
       "<StartupScnFile> NotAScan.scn\n<UseStartupScnFile> 1\n", "is not a valid scan file"},
      // The last window before the main loop.
      {"the splash, the main loop not yet begun", true, "", "splash", true},
  };
  const std::string strBin = fs::read_symlink("/proc/self/exe").parent_path().string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::CTempFolder temp;
    const fs::path work = fs::path(temp.Path()) / "work";
    MakeWorkFolder(work, c.bTypeDims, c.strConfig);
    std::error_code ec;
    const fs::path previous = fs::current_path(ec);
    fs::current_path(work, ec);
    ASSERT_FALSE(ec) << ec.message();
    test::CEnvOverride board("BROLVANE_BOARD", (work / "none.board").string());
    test::CEnvOverride pods("BROLVANE_PATH", strBin);
    test::CEnvOverride settings("XDG_CONFIG_HOME", temp.Path() + "settings");

    int nCode = -1;
    CSignalAtFirstModal dialogs(c.bAtSplash);
    {
      test::CHangWatchdog watchdog(std::chrono::seconds(60), c.name);
      test::BackendGuard backend;
      nCode = RunProgram(backend.Ui());
    }
    EXPECT_EQ(0, nCode);
    EXPECT_TRUE(dialogs.Signalled().contains(QLatin1String(c.pszDialog))) << dialogs.Signalled().toStdString();
    // No dialog after it, nor the splash of a main loop.
    EXPECT_TRUE(dialogs.ShownAfter().isEmpty()) << dialogs.ShownAfter().join(QLatin1Char('\n')).toStdString();
    // The configuration is as it was: a signal saves nothing in its place.
    EXPECT_EQ(c.strConfig, test::CTempFolder::Read((work / "PinFiles/Omvyre.cfg").string()));
    fs::current_path(previous, ec);

    // The signal's exit holds for any loop started later: a turn of the main
    // loop clears it for the tests that follow.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }
  test::DefaultTerminationSignals();
}

}  // namespace program_run_test
}  // namespace tavrin
