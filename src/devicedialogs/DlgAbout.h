#pragma once
// The About box of Help, About: the product, its version and the maker's notice.
#include "platform/Dialog.h"

namespace tavrin {

class CDlgAbout : public CDialog {
 public:
  enum : int {
    IDD = 7191,
    IDC_PRODUCT = 0xE101,
    IDC_NOTICE,
  };
  static constexpr const char* kProduct = "Omvyre Version 1.0";
  static constexpr const char* kNotice = "Copyright (C) 2026 Quelmoor, Inc.";

  explicit CDlgAbout(CDialog* parent = nullptr);

  const DialogLayout& GetLayout() const override;
};

}  // namespace tavrin
