#include <gtest/gtest.h>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"
#include "document/ZelvorDoc.h"
#include "support/ScriptedUi.h"

namespace tavrin {
namespace {

class CRecordingHost : public IFrameHost {
 public:
  void CloseFrame() override { ++m_nCloses; }
  int m_nCloses = 0;
};

TEST(CommandRouter, ExitAsksTheDocumentBeforeTheFrameCloses) {
  test::CScriptedUi ui;
  CRecordingHost host;
  CMainFrame frame(&host);
  CZelvorDoc doc(TEST_DATA_DIR "/");
  doc.m_pMainFrame = &frame;
  CCommandRouter router(CommandTargets{&frame, &doc, nullptr});
  CCmdUI state(ID_APP_EXIT);
  router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
  doc.m_bDirty = 1;
  ui.ExpectMessageBox("Do you want to save current file?", IDCANCEL);
  EXPECT_TRUE(router.Execute(ID_APP_EXIT));
  EXPECT_EQ(0, host.m_nCloses);
  ui.ExpectMessageBox("Do you want to save current file?", IDNO);
  EXPECT_TRUE(router.Execute(ID_APP_EXIT));
  EXPECT_EQ(1, host.m_nCloses);
}

TEST(CommandRouter, CommandWithoutHandlerOrTargetIsDisabled) {
  CRecordingHost host;
  CMainFrame frame(&host);
  CCommandRouter withFrame(CommandTargets{&frame, nullptr, nullptr});
  CCmdUI unknown(1);
  withFrame.Update(unknown);
  EXPECT_FALSE(unknown.m_bEnabled);
  EXPECT_FALSE(withFrame.Execute(1));
  // Exit belongs to the document, which asks its questions first.
  EXPECT_FALSE(withFrame.Execute(ID_APP_EXIT));
  EXPECT_EQ(0, host.m_nCloses);
}

}  // namespace
}  // namespace tavrin
