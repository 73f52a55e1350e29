#pragma once
// The list of problems a reader or checker found in one file, with Save to File
// writing them as an error file. The caller copies its lines in, sets the count,
// the kind word and the file name, runs it modally and ignores the result.
#include <string>
#include <vector>

#include "platform/Dialog.h"

namespace tavrin {

class CDlgSyntaxErrors : public CDialog {
 public:
  enum : int {
    IDD = 134,
    IDC_ERROR_LIST = 1005,
    IDC_SAVE_TO_FILE = 1004,
  };
  explicit CDlgSyntaxErrors(CDialog* parent = nullptr);
  ~CDlgSyntaxErrors() override { m_astrErrors.clear(); }

  const DialogLayout& GetLayout() const override;
  int OnInitDialog() override;
  void OnSaveToFile();

  // The texts that depend on the kind word; only "BSDL" and "SVF" name themselves,
  // every other kind takes the flash setup wording.
  std::string WindowTitle() const;
  std::string SaveDialogTitle() const;
  std::string FirstFileLine() const;

 protected:
  const MessageMap& GetMessageMap() const override;

 private:
  // m_nErrors kept within the lines given, so a wrong count never reads past them.
  int ShownCount() const;

 public:
  std::vector<std::string> m_astrErrors;
  int m_nErrors = 0;
  std::string m_strFileName;
  std::string m_strErrFileName;
  std::string m_strFileKind;
};

}  // namespace tavrin
