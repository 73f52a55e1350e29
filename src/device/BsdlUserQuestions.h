#pragma once
// The reader's questions as the program asks them: the package chooser
// dialog and an OK/Cancel message box, through the platform layer.

#include "device/BsdlReader.h"

namespace tavrin {

class CBsdlUserQuestions : public IBsdlQuestions {
public:
  int ChoosePackage(const std::array<std::string, 3>& astrHeader, const std::vector<std::string>& astrEntries,
                    int nCustomCount, int bBsdlPackages) override;
  bool AcceptUseClause(const std::string& strMessage) override;
};

}  // namespace tavrin
