// PM_CONNECT: reset the record, resolve the host, probe its addresses, then
// open the working connection.
//
//   no host entry          -> CHECKERR_HOST,    FinishCheck
//   probe socket fails     -> CHECKERR_SOCKET,  FinishCheck
//   working socket fails   -> CHECKERR_SOCKET,  FinishCheck
//   working connect fails  -> CHECKERR_CONNECT, FinishCheck
//   connected              -> PM_RECV_GREETING
//   with TLS from the start, its handshake or certificate fails
//                          -> CHECKERR_CONNECT, CloseAndNotify
#include <cstring>
#include <vector>

#include "mailcheck/check_failure.h"
#include "mailcheck/check_steps.h"
#include "mailcheck/host_address.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/tls_session.h"
#include "mailcheck/trace_log.h"
#include "resources/texts.h"
#include "settings/settings_record.h"

namespace {

// The addresses to try, in order; empty when the host is not found.
std::vector<DWORD> HostAddresses(const std::string& host) {
  if (IsDottedQuad(host)) return {inet_addr(host.c_str())};
  std::vector<DWORD> addresses;
  HOSTENT* entry = gethostbyname(host.c_str());
  for (char** a = entry ? entry->h_addr_list : nullptr; a && *a; ++a) {
    DWORD address = 0;
    std::memcpy(&address, *a, sizeof address);
    addresses.push_back(address);
  }
  return addresses;
}

}  // namespace

void OnConnect(HWND window, const CheckStep& step, WPARAM, MailCheck* check) {
  ResetCheck(check);
  check->state = STATE_CHECKING;

  std::vector<DWORD> addresses = HostAddresses(check->host);
  if (addresses.empty()) {
    FailCheck(window, check, CHECKERR_HOST, texts::kHostNotFound);
    FinishCheck(window, check);
    return;
  }

  SOCKADDR_IN server{};
  server.sin_family = AF_INET;
  server.sin_port = htons(Settings.Port);
  // The first address that accepts a probe connection, else the last one.
  for (DWORD address : addresses) {
    check->serverSocket = socket(AF_INET, SOCK_STREAM, 0);
    if (check->serverSocket == INVALID_SOCKET) {
      FailCheck(window, check, CHECKERR_SOCKET, texts::kProbeSocketFailed);
      FinishCheck(window, check);
      return;
    }
    server.sin_addr.s_addr = address;
    bool answered = connect(check->serverSocket, &server, sizeof server) == 0;
    closesocket(check->serverSocket);
    if (answered) break;
  }

  check->serverSocket = socket(AF_INET, SOCK_STREAM, 0);
  if (check->serverSocket == INVALID_SOCKET) {
    FailCheck(window, check, CHECKERR_SOCKET, texts::kWorkingSocketFailed);
    FinishCheck(window, check);
    return;
  }
  WriteLog("CREATE SOCKET\n\n");
  if (connect(check->serverSocket, &server, sizeof server) < 0) {
    FailCheck(window, check, CHECKERR_CONNECT, texts::kConnectFailed);
    closesocket(check->serverSocket);
    check->serverSocket = INVALID_SOCKET;
    FinishCheck(window, check);
    return;
  }
  check->reader.Clear();
  WriteLog("MAKE CONNECTION\n\n");
  if (TlsFromTheStart() && !SecureConnection(window, check)) {
    GoOn(window, kCloseCheck, check);
    return;
  }
  GoOn(window, step.next, check);
}
