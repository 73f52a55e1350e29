// The file dialogs list a folder and complete a typed path without opening any
// of its files: a read of a device or kernel file may never return.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

#include "QtDialogTestSupport.h"
#include "QtStrings.h"
#include "devicedialogs/TempFolder.h"
#include "platform/CommonDialogs.h"
#include "platform/TextFile.h"

namespace tavrin {
namespace qt_ui_file_dialog_test {

// Counts the opens of the files it watches, through inotify.
class COpenWatch {
 public:
  COpenWatch() : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~COpenWatch() {
    if (m_fd >= 0) ::close(m_fd);
  }
  COpenWatch(const COpenWatch&) = delete;
  COpenWatch& operator=(const COpenWatch&) = delete;

  bool Watch(const std::string& strPath) {
    return m_fd >= 0 && inotify_add_watch(m_fd, strPath.c_str(), IN_OPEN) >= 0;
  }
  // The opens reported so far and not yet counted; reads without waiting.
  int Opens() {
    alignas(inotify_event) char buffer[4096];
    int nOpens = 0;
    for (ssize_t nGot; (nGot = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + nGot;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        if (event->mask & IN_OPEN) ++nOpens;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return nOpens;
  }

 private:
  int m_fd;
};

// From the moment a file dialog shows, hands each folder its model has finished
// listing to fnLoaded.
class CListingWatch : public QObject {
 public:
  explicit CListingWatch(std::function<void(QFileDialog&, const QString&)> fnLoaded)
      : m_fnLoaded(std::move(fnLoaded)) {
    qApp->installEventFilter(this);
  }
  ~CListingWatch() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (event->type() != QEvent::Show || !dialog) return false;
    if (auto* model = dialog->findChild<QFileSystemModel*>())
      connect(model, &QFileSystemModel::directoryLoaded, dialog,
              [this, dialog](const QString& path) { m_fnLoaded(*dialog, path); });
    return false;
  }

 private:
  std::function<void(QFileDialog&, const QString&)> m_fnLoaded;
};

TEST(QtUiFileDialog, ListingOrCompletingAFolderOpensNoneOfItsFiles) {
  test::BackendGuard backend;
  CQtUi& ui = backend.Ui();
  test::CTempFolder temp;
  const std::string strListed = temp.Path() + "listed";
  const std::string strOther = temp.Path() + "other";
  std::error_code ec;
  std::filesystem::create_directories(strListed, ec);
  std::filesystem::create_directories(strOther, ec);
  // No extension, and a header that names a type: only a read of the file could tell.
  const std::string astrFiles[] = {strListed + "/picture", strListed + "/program"};
  ASSERT_TRUE(WriteWholeFile(astrFiles[0], std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
  ASSERT_TRUE(WriteWholeFile(astrFiles[1], std::string("\x7f" "ELF\x02\x01\x01\0", 8) + std::string(56, '\0')));

  enum class Reach { OpenDialog, TypedPath, FolderChooser };
  const struct {
    const char* name;
    Reach reach;
  } cases[] = {
      {"File Open starting in the folder", Reach::OpenDialog},
      {"the folder's path typed into File name", Reach::TypedPath},
      {"Browse for Folder starting in the folder", Reach::FolderChooser},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COpenWatch opens;
    for (const std::string& strFile : astrFiles) ASSERT_TRUE(opens.Watch(strFile)) << strFile;
    const QString listed = QDir::cleanPath(ToQPath(strListed));
    bool bTyped = false;
    int nOpens = -1;
    CListingWatch listing([&](QFileDialog& dialog, const QString& path) {
      if (c.reach == Reach::TypedPath && !bTyped) {
        bTyped = true;
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), listed + QLatin1Char('/'));
        return;
      }
      if (path != listed || nOpens >= 0) return;
      // The model has taken in every entry of the folder, icon and type included.
      nOpens = opens.Opens();
      QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
    });

    std::string strChosen;
    if (c.reach == Reach::FolderChooser) {
      EXPECT_FALSE(ui.BrowseForFolder("Choose", strListed, strChosen));
    } else {
      CFileDialog dialog(1);
      dialog.m_strInitialDir = c.reach == Reach::TypedPath ? strOther : strListed;
      EXPECT_FALSE(ui.RunFileDialog(dialog));
    }
    EXPECT_EQ(0, nOpens);
  }
}

// A name typed without its extension, then Enter, as a user answers the chooser.
TEST(QtUiFileDialog, ANameTypedWithoutExtensionOpensTheListedFileInAnyCase) {
  test::BackendGuard backend;
  CQtUi& ui = backend.Ui();
  test::CTempFolder temp;
  for (const char* pszFile : {"Demo.scn", "TVX44.bsd", "TVX44.bsd.old"})
    ASSERT_TRUE(WriteWholeFile(temp.Path() + pszFile, "x")) << pszFile;

  const struct {
    const char* name;
    bool bOpen;
    const char* pszTyped;
    const char* pszDefExt;
    const char* pszChosen;   // in the folder; nullptr: the chooser refuses the name
    const char* pszRefused;  // the name the refusal gives
  } cases[] = {
      {"File Open", true, "Demo", "SCN", "Demo.scn", nullptr},
      {"Add Device", true, "TVX44", "BSD", "TVX44.bsd", nullptr},
      {"an exact typed name", true, "TVX44.bsd.old", "BSD", "TVX44.bsd.old", nullptr},
      {"a typed extension in another case", true, "Demo.SCN", "SCN", nullptr, "Demo.SCN"},
      {"no such file", true, "Other", "SCN", nullptr, "Other.SCN"},
      {"Save keeps the name it makes", false, "Demo", "SCN", "Demo.SCN", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string strRefusal;
    bool bTyped = false;
    bool bRefusalLooked = false;
    CListingWatch listing([&](QFileDialog& dialog, const QString&) {
      if (bTyped) return;
      bTyped = true;
      QPointer<QFileDialog> chooser(&dialog);
      test::Later([&, chooser] {
        if (!chooser) return;
        auto* edit = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QString::fromLatin1(c.pszTyped));
        // A refusal shows its message over the chooser; once it is answered the
        // chooser is still open, and is closed here.
        test::Later([&] {
          if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            strRefusal = ToStdString(box->text());
            box->reject();
          }
          bRefusalLooked = true;
        });
        QTest::keyClick(edit, Qt::Key_Return);
        if (chooser && chooser->isVisible()) chooser->reject();
      });
    });

    CFileDialog dialog(c.bOpen ? 1 : 0, c.pszDefExt);
    dialog.m_nFlags = c.bOpen ? OFN_HIDEREADONLY | OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    dialog.m_strInitialDir = temp.Path();
    const bool bChosen = ui.RunFileDialog(dialog);
    // With no refusal the look for one is still queued: it must not outlive
    // this case's locals and reach a later test's message box.
    ASSERT_TRUE(test::WaitFor([&] { return bRefusalLooked; }));
    EXPECT_TRUE(bTyped);
    if (c.pszChosen) {
      EXPECT_TRUE(bChosen);
      EXPECT_EQ(temp.Path() + c.pszChosen, dialog.m_strPath);
      EXPECT_EQ("", strRefusal);
    } else {
      EXPECT_FALSE(bChosen);
      EXPECT_EQ(std::string(c.pszRefused) + "\nFile not found.\nPlease verify the correct file name was given.", strRefusal);
    }
  }
}

}  // namespace qt_ui_file_dialog_test
}  // namespace tavrin
