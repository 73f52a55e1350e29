#pragma once
// What the four package builder dialogs share: the Create Package run that checks
// the name, writes the drawings into PinFiles/CustomPackages and adds the package
// to the custom index, and the buttons that close the builder. Each builder gives
// its template, its name and status fields, its own dimension check and its
// drawings.
#include <string>

#include "devicedialogs/PackageDesign.h"
#include "devicedialogs/PackagePicture.h"
#include "platform/Dialog.h"

namespace tavrin {

class CDlgBuildPackage : public CDialog {
 public:
  // The status line before a run has a result.
  static constexpr const char* kStatusStars = "**********************************************";
  static constexpr const char* kOverwriteQuestion =
      "Package file already exists with that Package Name\nDo you want to overwrite it?";

  int OnInitDialog() override;
  // No default button: Enter and Escape close the builder like Return to Main Menu.
  void OnOK() override;
  void OnCancel() override;
  bool IsEnterOK() const override { return true; }

  virtual void OnCreatePackage();
  void OnReturnToMainMenu();
  void OnExitPackageBuilder();

  // Trims m_strPackageName and refuses a name with blanks, or one that could leave
  // the custom folder or read as an index comment. 0 after its message.
  int CheckPackageName();
  // The builder's own check of its fields; 0 after its message.
  virtual int CheckDimensions() = 0;
  // Writes the drawing of the current set (m_bPinPrefix) for zoom "1", "2" or "4".
  // Only the plain zoom-1 file asks before it replaces a file. 0 on failure.
  int WriteCustomPackageFiles(const std::string& strZoom);
  // Adds the package to the three custom index files; 0 after its message.
  int UpdateCustomPackageIndex();

  // The package as the fields describe it, after CheckDimensions passed.
  virtual CPackageDesign Design() const = 0;

  std::string m_strPackageName;
  std::string m_strWorkDir;    // set by the chooser; ends with a separator
  std::string m_strCustomDir;  // m_strWorkDir + "PinFiles/CustomPackages/"
  int m_bExitBuilder = 0;
  int m_bPackageCreated = 0;
  int m_bPinPrefix = 0;  // set while the "_P" set is written
  // All three custom index files name the package: the run leaves the index
  // alone. Otherwise it puts the package's entry first in all three, in place
  // of any a cut-short update left in one or two of them.
  int m_bListedInIndex = 0;

 protected:
  CDlgBuildPackage(int templateId, int nameId, int statusId);
  // The drawing text of the current set at the zoom.
  virtual std::string WriteDrawing(int nZoom) = 0;
  // Shows the pictures beside the choices, from the work folder's Bitmaps.
  void ShowPictures(const std::vector<std::pair<int, const char*>>& controls) {
    m_pictures.Show(*this, WorkDir(), controls);
  }

 private:
  std::string WorkDir() const;
  // Before anything is written: the three custom index files can be read and
  // replaced, and a package the update will write fits them. Sets
  // m_bListedInIndex. 0 after its message.
  int CheckCustomIndex();

  int m_nNameId;
  int m_nStatusId;
  CPackagePictures m_pictures;
};

}  // namespace tavrin
