#include "mailcheck/check_steps.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<CheckStep, 15> kSteps{{
    {PM_CONNECT, OnConnect},
    {PM_ASKPASS, OnAskPassword},
    {PM_RECV_GREETING, ReceiveReplyStep},
    {PM_SEND_USER, SendCommandStep},
    {PM_RECV_USER, ReceiveReplyStep},
    {PM_SEND_PASS, SendCommandStep},
    {PM_RECV_PASS, ReceiveReplyStep},
    {PM_SEND_STAT, SendCommandStep},
    {PM_RECV_STAT, ReceiveReplyStep},
    {PM_SEND_QUIT, SendCommandStep},
    {PM_RECV_QUIT, ReceiveReplyStep},
    {PM_SEND_TOP, SendCommandStep},
    {PM_RECV_TOP, ReceiveTopStep},
    {PM_SEND_STLS, SendCommandStep},
    {PM_RECV_STLS, ReceiveStlsStep},
}};

}  // namespace

std::span<const CheckStep> CheckSteps() { return kSteps; }

const CheckStep* FindCheckStep(UINT message) {
  auto step = std::find_if(kSteps.begin(), kSteps.end(),
                           [message](const CheckStep& s) { return s.message == message; });
  return step == kSteps.end() ? nullptr : &*step;
}

bool DispatchCheckStep(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const CheckStep* step = FindCheckStep(message);
  if (!step) return false;
  step->handler(window, message, wParam, reinterpret_cast<MailCheck*>(lParam));
  return true;
}
