// The private messages that chain the steps of a mail check, and the table
// the notifier window procedure looks them up in before anything else.
#pragma once

#include <span>

#include "platform/core/types.h"

struct MailCheck;

constexpr UINT PM_CONNECT = 1025;  // WM_USER + 1
constexpr UINT PM_ASKPASS = 1026;
constexpr UINT PM_RECV_GREETING = 1027;
constexpr UINT PM_SEND_USER = 1028;
constexpr UINT PM_RECV_USER = 1029;
constexpr UINT PM_SEND_PASS = 1030;
constexpr UINT PM_RECV_PASS = 1031;
constexpr UINT PM_SEND_STAT = 1032;
constexpr UINT PM_RECV_STAT = 1033;
constexpr UINT PM_SEND_QUIT = 1034;
constexpr UINT PM_RECV_QUIT = 1035;
constexpr UINT PM_SEND_TOP = 1036;
constexpr UINT PM_RECV_TOP = 1037;
// With [Network] Security STLS, between the greeting and USER.
constexpr UINT PM_SEND_STLS = 1038;
constexpr UINT PM_RECV_STLS = 1039;

// Every step takes the window, the message, the first parameter and the
// check record (the message's second parameter).
using CheckHandler = void (*)(HWND window, UINT message, WPARAM wParam, MailCheck* check);

struct CheckStep {
  UINT message;
  CheckHandler handler;
};

// The (message, handler) pairs, PM_CONNECT to PM_RECV_STLS.
std::span<const CheckStep> CheckSteps();

// The step of a private message, or null for any other message.
const CheckStep* FindCheckStep(UINT message);

// For the window procedure: runs the step of a private message, whose second
// parameter is the address of the check record, and tells whether it was one.
bool DispatchCheckStep(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The handlers.
void OnConnect(HWND window, UINT message, WPARAM wParam, MailCheck* check);
void OnAskPassword(HWND window, UINT message, WPARAM wParam, MailCheck* check);
void SendCommandStep(HWND window, UINT message, WPARAM wParam, MailCheck* check);
void ReceiveReplyStep(HWND window, UINT message, WPARAM wParam, MailCheck* check);
void ReceiveTopStep(HWND window, UINT message, WPARAM wParam, MailCheck* check);
void ReceiveStlsStep(HWND window, UINT message, WPARAM wParam, MailCheck* check);
