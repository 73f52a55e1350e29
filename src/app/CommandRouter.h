#pragma once
// The one table from command id to the handler of the main frame, the document or
// the view that runs it, with the update handler that enables and checks it.
#include "platform/CmdUI.h"

namespace tavrin {

class CMainFrame;
class CZelvorDoc;
class CZelvorView;

struct CommandTargets {
  CMainFrame* frame = nullptr;
  CZelvorDoc* doc = nullptr;
  CZelvorView* view = nullptr;
};

class CCommandRouter {
 public:
  explicit CCommandRouter(const CommandTargets& targets) : m_targets(targets) {}
  void SetTargets(const CommandTargets& targets) { m_targets = targets; }

  // Runs the command when it has a handler whose object exists and its update
  // handler leaves it enabled. Returns whether it ran.
  bool Execute(unsigned id);
  // A command without a handler, or whose object is absent, is disabled.
  void Update(CCmdUI& cmdUI);
  static bool HasRoute(unsigned id);

 private:
  CommandTargets m_targets;
};

}  // namespace tavrin
