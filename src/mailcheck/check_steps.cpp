// The whole check:
//
//   message           sends / reads      on success            on failure
//   PM_CONNECT        host look-up       PM_LOOKUP             FinishCheck (see OnConnect)
//   PM_LOOKUP         its answer         PM_MAKE_CONNECTION    FinishCheck (see OnConnect)
//   PM_MAKE_CONNECTION connect           PM_RECV_GREETING, or  FinishCheck (see OnConnect)
//                                        PM_TLS_HANDSHAKE
//   PM_TLS_HANDSHAKE  TLS, certificate   PM_RECV_GREETING, or  close
//                                        the login after STLS
//   PM_ASKPASS        password dialog    PM_CONNECT            -
//   PM_RECV_GREETING  reply line         PM_SEND_USER, or      CHECKERR_CONNECT, QUIT
//                                        PM_SEND_STLS, or
//                                        PM_SEND_SASL_CAPA
//   PM_SEND_STLS      "STLS"             PM_RECV_STLS
//   PM_RECV_STLS      reply line         PM_TLS_HANDSHAKE      CHECKERR_CONNECT, QUIT
//   PM_SEND_SASL_CAPA "CAPA"             PM_RECV_SASL_CAPA
//   PM_RECV_SASL_CAPA listing            mechanism listed:     CHECKERR_PASS, QUIT
//                                        PM_SEND_AUTH
//   PM_SEND_AUTH      "AUTH <mech> <r>"  PM_RECV_AUTH
//   PM_RECV_AUTH      reply line         PM_SEND_STAT, or      CHECKERR_PASS, QUIT
//                                        PM_SEND_CAPA; "+":
//                                        response or "AQ==",
//                                        PM_RECV_AUTH
//   PM_SEND_USER      "USER <user>"      PM_RECV_USER
//   PM_RECV_USER      reply line         PM_SEND_PASS          CHECKERR_USER, QUIT
//   PM_SEND_PASS      "PASS <password>"  PM_RECV_PASS
//   PM_RECV_PASS      reply line         PM_SEND_STAT, or      CHECKERR_PASS, QUIT
//                                        PM_SEND_CAPA
//   PM_SEND_CAPA      "CAPA"             PM_RECV_CAPA
//   PM_RECV_CAPA      listing; refused:  PM_SEND_STAT          CHECKERR_TRANSACTION, QUIT
//                     none listed
//   PM_SEND_STAT      "STAT"             PM_RECV_STAT
//   PM_RECV_STAT      reply line         tables, PM_SEND_TOP;  CHECKERR_TRANSACTION, QUIT
//                                        count 0: PM_SEND_QUIT;
//                                        UIDL listed: PM_SEND_UIDL,
//                                        or PM_SEND_LAST_UIDL when
//                                        count and size are the
//                                        cache's
//   PM_SEND_LAST_UIDL "UIDL <count>"     PM_RECV_LAST_UIDL
//   PM_RECV_LAST_UIDL reply line         the cache's last id:  CHECKERR_TRANSACTION, QUIT
//                                        PM_SEND_QUIT, the list
//                                        from the cache after
//                                        QUIT; else (or refused)
//                                        PM_SEND_UIDL
//   PM_SEND_UIDL      "UIDL"             PM_RECV_UIDL
//   PM_RECV_UIDL      listing; refused   PM_SEND_TOP; all      CHECKERR_TRANSACTION, QUIT
//                     or untrusted:      known: PM_SEND_QUIT
//                     no ids
//   PM_SEND_TOP       "TOP <n> 0", or    PM_RECV_TOP
//                     a batch of them
//   PM_RECV_TOP       header block       PM_SEND_TOP; after    CHECKERR_TRANSACTION, QUIT
//                                        the last: PM_SEND_QUIT;
//                                        batch: PM_RECV_TOP
//   PM_SEND_QUIT      "QUIT"             PM_RECV_QUIT          a reply byte unread:
//                                                              OUT OF STEP
//   PM_RECV_QUIT      reply line         close                 CHECKERR_TRANSACTION, close;
//                                                              more after it: OUT OF STEP
//   PM_SEND_REST      rest of a command  the send step's next
#include "mailcheck/check_steps.h"

#include <algorithm>
#include <array>

#include "mailcheck/check_bounds.h"
#include "mailcheck/mail_check.h"
#include "platform/core/window/messages.h"
#include "resources/texts.h"

namespace {

constexpr CheckStep Send(UINT message, CommandText command, UINT reply) {
  return {.message = message, .handler = SendCommandStep, .command = command, .next = reply};
}

constexpr CheckStep Receive(UINT message, UINT next, PositiveReply onPositive, int error, const char* name,
                            UINT onFailure = PM_SEND_QUIT) {
  return {.message = message, .handler = ReceiveReplyStep, .next = next, .onPositive = onPositive,
          .error = error, .name = name, .onFailure = onFailure};
}

constexpr std::array<CheckStep, 29> kSteps{{
    {.message = PM_CONNECT, .handler = OnConnect, .next = PM_LOOKUP},
    {.message = PM_ASKPASS, .handler = OnAskPassword, .next = PM_CONNECT},
    Receive(PM_RECV_GREETING, PM_SEND_USER, AfterGreeting, CHECKERR_CONNECT, "CONNECT"),
    Send(PM_SEND_USER, UserCommand, PM_RECV_USER),
    Receive(PM_RECV_USER, PM_SEND_PASS, nullptr, CHECKERR_USER, "USER"),
    Send(PM_SEND_PASS, PassCommand, PM_RECV_PASS),
    Receive(PM_RECV_PASS, PM_SEND_STAT, AfterPass, CHECKERR_PASS, "PASS"),
    Send(PM_SEND_STAT, StatCommand, PM_RECV_STAT),
    Receive(PM_RECV_STAT, PM_SEND_TOP, TakeMessageCount, CHECKERR_TRANSACTION, "STAT"),
    {.message = PM_SEND_QUIT, .handler = SendQuitStep, .command = QuitCommand, .next = PM_RECV_QUIT},
    Receive(PM_RECV_QUIT, kCloseCheck, AfterQuit, CHECKERR_TRANSACTION, "QUIT", kCloseCheck),
    {.message = PM_SEND_TOP, .handler = SendTopStep, .command = TopCommand, .next = PM_RECV_TOP},
    {.message = PM_RECV_TOP, .handler = ReceiveTopStep, .next = PM_SEND_TOP,
     .error = CHECKERR_TRANSACTION, .name = "TOP", .onFailure = PM_SEND_QUIT},
    Send(PM_SEND_STLS, StlsCommand, PM_RECV_STLS),
    {.message = PM_RECV_STLS, .handler = ReceiveReplyStep, .next = PM_SEND_USER, .onPositive = AfterStls,
     .error = CHECKERR_CONNECT, .name = "STLS", .refusal = texts::kStlsRefused,
     .onFailure = PM_SEND_QUIT},
    {.message = PM_LOOKUP, .handler = ConnectWhenFound, .next = PM_MAKE_CONNECTION},
    Send(PM_SEND_CAPA, CapaCommand, PM_RECV_CAPA),
    {.message = PM_RECV_CAPA, .handler = ReceiveCapaStep, .next = PM_SEND_STAT,
     .error = CHECKERR_TRANSACTION, .name = "CAPA", .onFailure = PM_SEND_QUIT},
    Send(PM_SEND_UIDL, UidlCommand, PM_RECV_UIDL),
    {.message = PM_RECV_UIDL, .handler = ReceiveUidlStep, .next = PM_SEND_TOP,
     .error = CHECKERR_TRANSACTION, .name = "UIDL", .onFailure = PM_SEND_QUIT},
    Send(PM_SEND_SASL_CAPA, CapaCommand, PM_RECV_SASL_CAPA),
    {.message = PM_RECV_SASL_CAPA, .handler = ReceiveSaslCapaStep, .next = PM_SEND_AUTH,
     .error = CHECKERR_PASS, .name = "CAPA", .onFailure = PM_SEND_QUIT},
    {.message = PM_SEND_AUTH, .handler = SendAuthStep, .next = PM_RECV_AUTH},
    {.message = PM_RECV_AUTH, .handler = ReceiveAuthStep, .next = PM_SEND_STAT, .onPositive = AfterPass,
     .error = CHECKERR_PASS, .name = "AUTH", .onFailure = PM_SEND_QUIT},
    Send(PM_SEND_LAST_UIDL, LastUidlCommand, PM_RECV_LAST_UIDL),
    {.message = PM_RECV_LAST_UIDL, .handler = ReceiveLastUidlStep, .next = PM_SEND_UIDL,
     .error = CHECKERR_TRANSACTION, .name = "UIDL", .onFailure = PM_SEND_QUIT},
    {.message = PM_MAKE_CONNECTION, .handler = MakeConnectionStep, .next = PM_RECV_GREETING},
    {.message = PM_TLS_HANDSHAKE, .handler = TlsHandshakeStep, .next = PM_RECV_GREETING},
    {.message = PM_SEND_REST, .handler = SendRestStep},
}};

}  // namespace

std::span<const CheckStep> CheckSteps() { return kSteps; }

const CheckStep* FindCheckStep(UINT message) {
  auto step = std::find_if(kSteps.begin(), kSteps.end(),
                           [message](const CheckStep& s) { return s.message == message; });
  return step == kSteps.end() ? nullptr : &*step;
}

bool DispatchCheckStep(HWND window, UINT message, WPARAM wParam) {
  const CheckStep* step = FindCheckStep(message);
  MailCheck* check = CheckOf(window);
  if (!step || !check) return false;
  if (CheckTimeIsUp(check)) GoOn(window, kCloseCheck, check);
  else step->handler(window, *step, wParam, check);
  return true;
}

void ContinueWhenReady(HWND window, const CheckStep& step, MailCheck* check) {
  PostWhenReady(check->serverSocket, window, step.message);
}

void GoOn(HWND window, UINT next, MailCheck* check) {
  if (next == kCloseCheck) CloseAndNotify(window, check);
  else PostMessage(window, next, 0, 0);
}
