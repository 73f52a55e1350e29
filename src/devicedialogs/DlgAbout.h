#pragma once
// The About box of Help, About: the program's icon beside the product, its
// version and the maker's notice.
// A second template of the same layout ships too; nothing opens it.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgAbout : public CDialog {
 public:
  enum : int {
    IDD = 7191,
    IDD_SECOND = 7115,
    IDC_PRODUCT = 0xE101,
    IDC_NOTICE,
  };
  static constexpr const char* kProduct = "Omvyre Version 1.0";
  static constexpr const char* kNotice = "Copyright (C) 2026 Quelmoor, Inc.";

  // templateId is IDD or IDD_SECOND.
  explicit CDlgAbout(CDialog* parent = nullptr, int templateId = IDD);

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
