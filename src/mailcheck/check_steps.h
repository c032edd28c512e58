// The private messages that chain the steps of a mail check, and the one
// table that says what each step sends, how its reply is judged, where the
// check goes on success and what a failure records. The notifier window
// procedure looks a message up in it before anything else.
#pragma once

#include <span>
#include <string>

#include "platform/core/types.h"

struct MailCheck;
struct CheckStep;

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
// While the host look-up runs: the queue goes on between waits.
constexpr UINT PM_LOOKUP = 1040;
// With [Network] FastCheck 1: CAPA after PASS, UIDL after STAT.
constexpr UINT PM_SEND_CAPA = 1041;
constexpr UINT PM_RECV_CAPA = 1042;
constexpr UINT PM_SEND_UIDL = 1043;
constexpr UINT PM_RECV_UIDL = 1044;
// With [Network] Auth other than USER: CAPA before the login, then AUTH.
constexpr UINT PM_SEND_SASL_CAPA = 1045;
constexpr UINT PM_RECV_SASL_CAPA = 1046;
constexpr UINT PM_SEND_AUTH = 1047;
constexpr UINT PM_RECV_AUTH = 1048;
// With FastCheck, after STAT when its count and size are those of the cache:
// the id of the last message alone.
constexpr UINT PM_SEND_LAST_UIDL = 1049;
constexpr UINT PM_RECV_LAST_UIDL = 1050;
// The connect to the server's addresses, the TLS handshake, and the rest of
// a command line the connection did not take at once: each waits in the
// loop for the socket.
constexpr UINT PM_MAKE_CONNECTION = 1051;
constexpr UINT PM_TLS_HANDSHAKE = 1052;
constexpr UINT PM_SEND_REST = 1053;

// In place of a next step: close the connection and end the check
// (CloseAndNotify).
constexpr UINT kCloseCheck = 0;

// Every step takes the window, its row of the table, the first parameter and
// the window's check record.
using CheckHandler = void (*)(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
// A send step's command line, CR LF included.
using CommandText = std::string (*)(const MailCheck& check);
// What a reply step does with a "+OK" reply beyond going on: it gives the
// step to post, or kCloseCheck.
using PositiveReply = UINT (*)(HWND window, const char* reply, MailCheck* check);

struct CheckStep {
  UINT message;
  CheckHandler handler;
  CommandText command = nullptr;        // send steps
  UINT next = 0;                        // on success
  PositiveReply onPositive = nullptr;   // replaces `next` where "+OK" decides more
  int error = 0;                        // recorded on failure
  const char* name = nullptr;           // in "ERR: RECEIVE AFTER <name>"
  // A reply other than "+OK" is told as this text, a line break and the
  // reply; without one, a "-ERR" reply is told as it is and any other as
  // the bad-reply text.
  const char* refusal = nullptr;
  UINT onFailure = 0;                   // PM_SEND_QUIT, or kCloseCheck for QUIT itself
};

// The steps, PM_CONNECT to PM_RECV_LAST_UIDL.
std::span<const CheckStep> CheckSteps();

// The step of a private message, or null for any other message.
const CheckStep* FindCheckStep(UINT message);

// For the window procedure: runs the step of a private message on the
// window's check record, and tells whether it was one.
bool DispatchCheckStep(HWND window, UINT message, WPARAM wParam);

// Posts `next`, or ends the check for kCloseCheck.
void GoOn(HWND window, UINT next, MailCheck* check);
// The step's reply is not all there: it runs again once the socket has more
// or its reply deadline has passed; meanwhile the loop serves everything else.
void ContinueWhenReady(HWND window, const CheckStep& step, MailCheck* check);

// The handlers.
void OnConnect(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ConnectWhenFound(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void MakeConnectionStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void TlsHandshakeStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void SendRestStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void OnAskPassword(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void SendCommandStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void SendQuitStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ReceiveReplyStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ReceiveTopStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void SendTopStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ReceiveCapaStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ReceiveUidlStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ReceiveLastUidlStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ReceiveSaslCapaStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void SendAuthStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);
void ReceiveAuthStep(HWND window, const CheckStep& step, WPARAM wParam, MailCheck* check);

// The commands.
std::string UserCommand(const MailCheck& check);
std::string PassCommand(const MailCheck& check);
std::string StatCommand(const MailCheck& check);
std::string QuitCommand(const MailCheck& check);
std::string TopCommand(const MailCheck& check);
std::string StlsCommand(const MailCheck& check);
std::string CapaCommand(const MailCheck& check);
std::string UidlCommand(const MailCheck& check);
std::string LastUidlCommand(const MailCheck& check);  // "UIDL <count>"

// The "+OK" replies that decide more than the next step.
UINT AfterGreeting(HWND window, const char* reply, MailCheck* check);  // STLS first, if asked
UINT TakeMessageCount(HWND window, const char* reply, MailCheck* check);  // tables; 0: QUIT
UINT AfterStls(HWND window, const char* reply, MailCheck* check);  // PM_TLS_HANDSHAKE
UINT AfterPass(HWND window, const char* reply, MailCheck* check);  // CAPA first, if asked
UINT AfterQuit(HWND window, const char* reply, MailCheck* check);  // nothing more may follow
// The first step of the login: USER, or CAPA before AUTH.
UINT FirstLoginStep();
