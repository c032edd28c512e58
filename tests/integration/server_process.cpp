/*
 * Runs a server as a child process and prepares what it needs: a port, files and Maildir contents.
 * Start forks, executes the binary and polls until each port accepts a connection, the child ends
 * or the time runs out; Stop ends the child and reaps it. The process id is the only state, and -1
 * means that there is no child to signal or wait for. The socket helpers share one address type
 * that covers IPv4 and IPv6.
 */
#include "server_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartLimit = 15s;
constexpr auto kStopLimit = 5s;

// An address of 127.0.0.1 or another loopback ("::1") with a port.
struct Endpoint {
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = AF_INET;
};

// Only numeric addresses pass, IPv4 tried first; a host name such as "localhost" throws. Both
// pointers view the same storage, and the family tells which one holds.
Endpoint EndpointOf(const std::string& text, std::uint16_t port) {
  Endpoint end;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&end.address);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&end.address);
  if (::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    end.length = sizeof *v4;
  } else if (::inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = end.family = AF_INET6;
    v6->sin6_port = htons(port);
    end.length = sizeof *v6;
  } else {
    throw std::runtime_error("not a listen address: " + text);
  }
  return end;
}

std::uint16_t PortOf(const Endpoint& end) {
  const auto* address = reinterpret_cast<const sockaddr*>(&end.address);
  return ntohs(end.family == AF_INET6 ? reinterpret_cast<const sockaddr_in6*>(address)->sin6_port
                                      : reinterpret_cast<const sockaddr_in*>(address)->sin_port);
}

}  // namespace

// Binding port 0 lets the kernel choose, and getsockname writes the choice back into the address.
// The port is not reserved once the socket is closed.
std::uint16_t FreePort(const std::string& listenAddress) {
  Endpoint end = EndpointOf(listenAddress, 0);
  const int fd = ::socket(end.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  auto* address = reinterpret_cast<sockaddr*>(&end.address);
  const bool ok = fd >= 0 && ::bind(fd, address, end.length) == 0 && ::getsockname(fd, address, &end.length) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("no free port on " + listenAddress);
  return PortOf(end);
}

// The server sees a connection that is closed again without a byte sent.
bool Accepts(std::uint16_t port, const std::string& listenAddress) {
  const Endpoint end = EndpointOf(listenAddress, port);
  const int fd = ::socket(end.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&end.address), end.length) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Flushing brings out write errors here; a file that could not be opened fails this test too.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Within one second the zero-padded sequence decides the order: M000009 sorts before M000010,
// where 9 and 10 unpadded would not.
std::string MaildirName(int sequence) {
  char name[64];
  std::snprintf(name, sizeof name, "%lld.M%06dP%d.zupo", static_cast<long long>(std::time(nullptr)), sequence,
                int(::getpid()));
  return name;
}

std::string WithLfLineEnds(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\r\n" becomes "a\r\n", and a lone CR stays.
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  }
  return text;
}

void EmptyMaildir(const fs::path& maildir) {
  // Both folders must exist, since the iterator throws otherwise.
  for (const char* dir : {"new", "cur"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(maildir / dir)) fs::remove(entry.path());
  }
}

bool ServerProcess::Start(const std::string& binary, const std::vector<std::string>& arguments,
                          const fs::path& output, const std::vector<std::uint16_t>& ports,
                          const std::string& listenAddress) {
  // The arguments must begin with the program's own name, as the binary is not put in front. The
  // array is built before the fork to keep allocation out of the child.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string outputPath = output.string();
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot start " + binary);
  if (pid == 0) {
    // A parent that blocks its stop signals (the benchmark's server waits for
    // them in one thread) would hand the block on through exec, and the death
    // signal would never reach the server.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would come; a changed parent id
    // shows that.
    if (::getppid() != parent) ::_exit(1);
    const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (out < 0) ::_exit(127);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  pid_ = pid;

  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < limit) {
    int status = 0;
    // A child that has ended, for example with 127 after a failed exec, is reaped here, and its id
    // is forgotten so that Stop cannot signal a reused one.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    bool all = true;
    // After the first port that refuses, the others are not tried in this round. An empty list
    // counts as ready at once.
    for (std::uint16_t port : ports) all = all && Accepts(port, listenAddress);
    if (all) return true;
    std::this_thread::sleep_for(20ms);
  }
  Stop();
  return false;
}

void ServerProcess::Stop() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  const auto limit = std::chrono::steady_clock::now() + kStopLimit;
  int status = 0;
  // Zero means that the child still runs; its id, once reaped, or an error ends the loop.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > limit) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  pid_ = -1;
}
