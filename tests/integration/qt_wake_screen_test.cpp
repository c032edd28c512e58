// The Qt backend's wait on a real X server ends at a wake, with no timer due
// and no event from the screen.
#include <gtest/gtest.h>

#include "platform/core/backend/backend.h"
#include "qt_x_display.h"
#include "support/fixture_required.h"

namespace {

TEST(QtWake, WakeBeforeAWaitWithoutDeadlineEndsIt) {
  SKIP_OR_FAIL_WITHOUT(PrivateScreenReady(), "no Xvfb");
  WindowBackend* backend = GetWindowBackend();
  ASSERT_NE(backend, nullptr);
  backend->WaitForInput(0);  // whatever the start left to handle
  backend->Wake();
  backend->WaitForInput(-1);  // returns: a lost wake would hang here
  backend->Wake();
  backend->Wake();
  backend->WaitForInput(-1);
  SUCCEED();
}

}  // namespace
