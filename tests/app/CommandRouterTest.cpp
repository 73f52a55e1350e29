#include <gtest/gtest.h>

#include "app/CommandRouter.h"
#include "app/MainFrame.h"
#include "app/Resource.h"

namespace tavrin {
namespace {

class CRecordingHost : public IFrameHost {
 public:
  void CloseFrame() override { ++m_nCloses; }
  int m_nCloses = 0;
};

TEST(CommandRouter, ExitReachesTheFrame) {
  CRecordingHost host;
  CMainFrame frame(&host);
  CCommandRouter router(CommandTargets{&frame, nullptr, nullptr});
  CCmdUI state(ID_APP_EXIT);
  router.Update(state);
  EXPECT_TRUE(state.m_bEnabled);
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

  CCommandRouter noFrame(CommandTargets{});
  EXPECT_FALSE(noFrame.Execute(ID_APP_EXIT));
  EXPECT_EQ(0, host.m_nCloses);
}

}  // namespace
}  // namespace tavrin
