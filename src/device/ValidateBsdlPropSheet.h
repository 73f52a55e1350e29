#pragma once
// Validate BSDL: the Summary and Details pages over the same devices, port and
// JEDEC table, which the opener hands both pages before the modal run. It
// lives on the opener's stack for one run; nothing is read back.
#include <span>
#include <utility>
#include <vector>

#include "device/ValidateBsdlP1.h"
#include "device/ValidateBsdlP2.h"
#include "platform/Dialog.h"

namespace tavrin {

class CValidateBsdlPropSheet : public CPropertySheet {
 public:
  static constexpr const char* kTitle = "Validate BSDL";

  CValidateBsdlPropSheet();

  int OnInitDialog() override;

  // Both pages get the devices (in chain order, not owned), the port and a
  // copy of the first nMfr entries of the table.
  template <class Range>
  void SetInputs(const Range& devices, CJtagPort* pPort, std::span<const CJedecMfrEntry> aMfr) {
    std::vector<CScanObj*> apDevices;
    for (const auto& p : devices) apDevices.push_back(&*p);
    SetInputs(std::move(apDevices), pPort, aMfr);
  }
  void SetInputs(std::vector<CScanObj*> apDevices, CJtagPort* pPort, std::span<const CJedecMfrEntry> aMfr);

  CValidateBsdlP1 m_pageSummary;
  CValidateBsdlP2 m_pageDetails;
};

}  // namespace tavrin
