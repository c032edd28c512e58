/*
 * One background thread accepts connections one at a time and plays a session on each, while the
 * test's thread asks for the results. The session list, listener and port are set before that
 * thread starts and stay as they are; lines, failures and counters are written under the mutex.
 * The getters first let WaitIdle see the server at rest, then copy under the lock. Waits for input
 * and scripted pauses run in slices of kSlice, so the thread notices `stopping` soon.
 */
#include "pop3_script_server/pop3_script_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

using namespace std::chrono_literals;

constexpr auto kSlice = 10ms;  // how often a wait looks at the stop flag

int Listen(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("test server: no socket");
  const int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  // The zeroed address leaves the port at 0, so bind picks a free one, and getsockname reads it
  // back into the same struct.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("test server: cannot listen on 127.0.0.1");
  }
  port = ntohs(address.sin_port);
  return fd;
}

bool Readable(int fd, std::chrono::milliseconds wait) {
  pollfd entry{fd, POLLIN, 0};
  // poll also reports a hangup or an error this way, so the recv that follows has to tell data
  // from the end.
  return ::poll(&entry, 1, int(wait.count())) > 0;
}

// True when the client has closed its side and sent nothing more.
bool PeerGone(int fd) {
  char byte;
  // Peeking leaves the byte in the socket for ReadLine, so a client that sends ahead loses
  // nothing.
  return Readable(fd, 0ms) && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

struct Pop3ScriptServer::Shared {
  std::vector<Pop3Session> sessions;
  int listener = -1;
  std::uint16_t port = 0;
  std::atomic<bool> stopping{false};
  std::thread thread;

  std::mutex mutex;
  std::condition_variable idleSeen;
  unsigned long idleRounds = 0;  // rounds without a connection open or pending
  std::vector<std::string> lines;
  std::vector<std::string> failures;
  int played = 0;

  void Record(std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
  }
  void Fail(std::string what) {
    std::lock_guard lock(mutex);
    failures.push_back(std::move(what));
  }

  void Run() {
    while (!stopping) {
      if (!Readable(listener, kSlice)) {
        // Rounds are counted only here, so the counter stands still while a connection is being
        // played.
        std::lock_guard lock(mutex);
        ++idleRounds;
        idleSeen.notify_all();
        continue;
      }
      const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      static const Pop3Session kEmpty;
      // Reading `played` without the lock is fine here because this thread is its only writer.
      const std::size_t next = std::size_t(played);
      Connection connection{*this, fd, {}, false, false};
      connection.Play(next < sessions.size() ? sessions[next] : kEmpty);
      if (connection.clientSpoke || connection.serverEnded) {
        std::lock_guard lock(mutex);
        ++played;
      }
    }
  }

  void WaitIdle() {
    std::unique_lock lock(mutex);
    const unsigned long start = idleRounds;
    // Two more rounds are needed: from 5 it waits for 7. Round 6 may belong to a poll that timed
    // out before this call, but the poll of round 7 began after it and would have seen a waiting
    // connection. After two seconds the getter goes on with what is there.
    idleSeen.wait_for(lock, 2s, [&] { return idleRounds > start + 1; });
  }

  struct Connection {
    Shared& server;
    int fd;
    std::string pending;  // received bytes not yet cut into lines
    bool clientSpoke = false;
    bool serverEnded = false;  // by the script: closed, reset or cut

    ~Connection() {
      if (fd >= 0) ::close(fd);
    }

    // A wrong line is recorded as a failure and ends the session; a client that leaves early just
    // ends it. Returning lets the destructor close the socket.
    void Play(const Pop3Session& session) {
      for (const ScriptStep& step : session.Steps()) {
        if (step.match != LineMatch::None) {
          const std::optional<std::string> line = ReadLine();
          if (!line) return;
          if (!Matches(step, *line)) {
            server.Fail("expected \"" + step.text + "\", got \"" + *line + "\"");
            return;
          }
        }
        for (const ReplyPart& part : step.reply) {
          if (!Pause(part.pause)) return;
          // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE
          // could end the whole test program.
          if (!part.bytes.empty() && ::send(fd, part.bytes.data(), part.bytes.size(), MSG_NOSIGNAL) < 0) return;
        }
        if (step.end == StepEnd::Reset) {
          // Lingering for zero seconds makes the later close send a reset instead of an orderly
          // end.
          const linger abort{1, 0};
          ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        serverEnded = step.end != StepEnd::Stay;
        if (serverEnded) return;
      }
      while (const std::optional<std::string> line = ReadLine()) {
        server.Fail("beyond the script: \"" + *line + "\"");
      }
    }

    // False when the client left or the server stops meanwhile.
    bool Pause(std::chrono::milliseconds pause) {
      const auto until = std::chrono::steady_clock::now() + pause;
      // The check runs at least once, even for a pause of zero. A pause of 25 ms sleeps about 10,
      // 10 and 5 ms, looking for a stop or a departed client before each.
      do {
        if (server.stopping || PeerGone(fd)) return false;
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(kSlice, until - std::chrono::steady_clock::now()));
      } while (std::chrono::steady_clock::now() < until);
      return true;
    }

    // The next line with its line end; none at the end of the connection,
    // after recording a last line that had no line end.
    std::optional<std::string> ReadLine() {
      for (;;) {
        // Buffered bytes are searched before the socket is read, so two lines that arrive in one
        // chunk come out in two calls, and a partial line waits for its rest.
        const std::size_t end = pending.find('\n');
        if (end != std::string::npos) {
          std::string line = pending.substr(0, end + 1);
          pending.erase(0, end + 1);
          server.Record(line);
          return line;
        }
        if (server.stopping) return std::nullopt;
        if (!Readable(fd, kSlice)) continue;
        char chunk[1024];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
          if (!pending.empty()) server.Record(std::exchange(pending, {}));
          return std::nullopt;
        }
        clientSpoke = true;
        pending.append(chunk, std::size_t(n));
      }
    }
  };
};

Pop3ScriptServer::Pop3ScriptServer(std::vector<Pop3Session> sessions) : shared_(std::make_unique<Shared>()) {
  shared_->sessions = std::move(sessions);
  shared_->listener = Listen(shared_->port);
  // The thread starts last, when everything it reads is in place; if Listen throws, there is no
  // thread to join.
  shared_->thread = std::thread([shared = shared_.get()] { shared->Run(); });
}

Pop3ScriptServer::Pop3ScriptServer(Pop3Session session)
    : Pop3ScriptServer(std::vector<Pop3Session>{std::move(session)}) {}

Pop3ScriptServer::~Pop3ScriptServer() {
  shared_->stopping = true;
  // Joining before closing the listener keeps the loop from polling a descriptor that is already
  // closed.
  shared_->thread.join();
  ::close(shared_->listener);
}

std::uint16_t Pop3ScriptServer::Port() const { return shared_->port; }

std::vector<std::string> Pop3ScriptServer::Lines() {
  shared_->WaitIdle();
  std::lock_guard lock(shared_->mutex);
  return shared_->lines;
}

std::vector<std::string> Pop3ScriptServer::Failures() {
  shared_->WaitIdle();
  std::lock_guard lock(shared_->mutex);
  return shared_->failures;
}

int Pop3ScriptServer::SessionsPlayed() {
  shared_->WaitIdle();
  std::lock_guard lock(shared_->mutex);
  return shared_->played;
}
