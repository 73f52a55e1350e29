#pragma once
// The commands of the menus, toolbars and accelerators whose handlers are not built
// yet, so that the router has no route for them. Whoever builds one routes it and
// removes it here; CommandRouter.UnroutedCommandsAreThoseStillToBuild holds the two
// in step, and the list is empty once every command runs.
#include <gtest/gtest.h>

#include <set>

#include "app/CommandRouter.h"
#include "app/Resource.h"

namespace tavrin::test {

inline const std::set<unsigned>& PendingCommands() {
  static const std::set<unsigned> pending{
  };
  return pending;
}

inline bool IsPendingCommand(unsigned id) { return PendingCommands().count(id) != 0; }

// The state a menu item or button shows, asked as the window asks it: through the
// router. A pending command is disabled there whatever its update handler says, so
// until it is routed its update handler is asked on its own; a command that has an
// update handler but neither a route nor a place in the pending list fails.
template <class T>
CCmdUI CommandState(CCommandRouter& router, unsigned id, T* target, void (T::*update)(CCmdUI*)) {
  CCmdUI routed(id);
  router.Update(routed);
  if (CCommandRouter::HasRoute(id)) return routed;
  EXPECT_TRUE(IsPendingCommand(id)) << "command " << id << " has an update handler but no route";
  EXPECT_FALSE(routed.m_bEnabled) << "command " << id << " has no route yet looks runnable";
  CCmdUI alone(id);
  (target->*update)(&alone);
  return alone;
}

}  // namespace tavrin::test
