#include "dovecot_fixture.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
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
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr int kStartAttempts = 3;
constexpr auto kStartLimit = 15s;

std::string DovecotBinary() {
  for (const char* candidate : {"/usr/sbin/dovecot", "/usr/local/sbin/dovecot"}) {
    if (::access(candidate, X_OK) == 0) return candidate;
  }
  throw std::runtime_error(
      "dovecot is not installed (no executable /usr/sbin/dovecot); scripts/install-deps.sh installs "
      "dovecot-core and dovecot-pop3d");
}

// The listen address with a port, in its own family.
struct Endpoint {
  sockaddr_storage address{};
  socklen_t length = 0;
  int family = AF_INET;
};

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

// A port nobody listens on right now; dovecot binds it a moment later.
std::uint16_t FreePort(const std::string& listen) {
  Endpoint end = EndpointOf(listen, 0);
  const int fd = ::socket(end.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  auto* address = reinterpret_cast<sockaddr*>(&end.address);
  const bool ok = fd >= 0 && ::bind(fd, address, end.length) == 0 && ::getsockname(fd, address, &end.length) == 0;
  if (fd >= 0) ::close(fd);
  if (!ok) throw std::runtime_error("no free port on " + listen);
  return ntohs(end.family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(address)->sin6_port
                                      : reinterpret_cast<sockaddr_in*>(address)->sin_port);
}

bool Accepts(const std::string& listen, std::uint16_t port) {
  const Endpoint end = EndpointOf(listen, port);
  const int fd = ::socket(end.family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool connected =
      fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&end.address), end.length) == 0;
  if (fd >= 0) ::close(fd);
  return connected;
}

const passwd& Account(const std::string& name) {
  const passwd* account = ::getpwnam(name.c_str());
  if (!account) throw std::runtime_error("dovecot needs the system user " + name + " (made by the dovecot-core package)");
  return *account;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

DovecotFixture::DovecotFixture(DovecotOptions options) : options_(std::move(options)) {
  DovecotBinary();  // fails before anything is made
  if (options_.certificateFile.has_value() != options_.keyFile.has_value()) {
    throw std::runtime_error("a certificate needs its key and a key its certificate");
  }
  // Run by root (as in CI) dovecot drops to its own users, and the mailbox
  // belongs to "dovecot"; run by anyone else, everything is that user's.
  if (::geteuid() == 0) {
    internalUser_ = "dovecot";
    loginUser_ = "dovenull";
    const passwd& mailOwner = Account(internalUser_);
    mailUid_ = mailOwner.pw_uid;
    mailGid_ = mailOwner.pw_gid;
    Account(loginUser_);
  } else {
    const passwd* self = ::getpwuid(::geteuid());
    if (!self) throw std::runtime_error("the running user has no name");
    internalUser_ = loginUser_ = self->pw_name;
    mailUid_ = self->pw_uid;
    mailGid_ = self->pw_gid;
  }

  // Short and fixed under /tmp: dovecot's sockets live in it and their
  // paths must stay short.
  std::string pattern = "/tmp/zupo-dovecot-XXXXXX";
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  directory_ = pattern;
  try {
    Prepare();
  } catch (...) {
    fs::remove_all(directory_);
    throw;
  }
}

void DovecotFixture::Prepare() {
  fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  for (const char* dir : {"run", "state", "Maildir", "Maildir/new", "Maildir/cur", "Maildir/tmp"}) {
    fs::create_directory(directory_ / dir);
  }
  for (const char* dir : {"Maildir", "Maildir/new", "Maildir/cur", "Maildir/tmp"}) HandToMailUser(directory_ / dir);

  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    port_ = FreePort(options_.listenAddress);
    tlsPort_ = options_.certificateFile ? FreePort(options_.listenAddress) : 0;
    WriteFiles();
    if (Start()) return;
  }
  throw std::runtime_error("dovecot did not come up:\n" + Log());
}

DovecotFixture::~DovecotFixture() {
  Stop();
  std::error_code ignored;
  fs::remove_all(directory_, ignored);
}

void DovecotFixture::WriteFiles() {
  const std::string dir = directory_.string();
  std::ostringstream conf;
  conf << "protocols = pop3\n"
       << "listen = " << options_.listenAddress << "\n"
       << "base_dir = " << dir << "/run\n"
       << "state_dir = " << dir << "/state\n"
       << "log_path = " << dir << "/dovecot.log\n"
       << "info_log_path = " << dir << "/dovecot.log\n"
       << "default_internal_user = " << internalUser_ << "\n"
       << "default_internal_group = " << internalUser_ << "\n"
       << "default_login_user = " << loginUser_ << "\n"
       << "first_valid_uid = 1\n"
       << "disable_plaintext_auth = no\n"
       << "auth_mechanisms = plain\n"
       << "mail_location = maildir:" << dir << "/Maildir\n"
       << "passdb {\n  driver = passwd-file\n  args = scheme=PLAIN " << dir << "/passwd\n}\n"
       << "userdb {\n  driver = passwd-file\n  args = " << dir << "/passwd\n}\n"
       << "service pop3-login {\n"
       << "  inet_listener pop3 {\n    address = " << options_.listenAddress << "\n    port = " << port_ << "\n  }\n"
       << "  inet_listener pop3s {\n    address = " << options_.listenAddress << "\n    port = " << tlsPort_
       << "\n  }\n"
       << "}\n";
  if (options_.certificateFile) {
    conf << "ssl = yes\n"
         << "ssl_cert = <" << options_.certificateFile->string() << "\n"
         << "ssl_key = <" << options_.keyFile->string() << "\n";
  } else {
    conf << "ssl = no\n";
  }
  WriteFile(directory_ / "dovecot.conf", conf.str());
  // user:{PLAIN}password:uid:gid:gecos:home:shell
  WriteFile(directory_ / "passwd", options_.user + ":{PLAIN}" + options_.password + ":" + std::to_string(mailUid_) +
                                       ":" + std::to_string(mailGid_) + "::" + dir + "::\n");
}

bool DovecotFixture::Start() {
  const std::string binary = DovecotBinary();
  const std::string conf = (directory_ / "dovecot.conf").string();
  const std::string output = (directory_ / "dovecot.out").string();
  std::vector<char*> argv = {const_cast<char*>("dovecot"), const_cast<char*>("-F"), const_cast<char*>("-c"),
                             const_cast<char*>(conf.c_str()), nullptr};
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot start " + binary);
  if (pid == 0) {
    // The server ends with the process that started it, also when that crashes.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(1);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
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
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return false;
    }
    if (Accepts(options_.listenAddress, port_) && (tlsPort_ == 0 || Accepts(options_.listenAddress, tlsPort_))) {
      return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  Stop();
  return false;
}

void DovecotFixture::Stop() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  const auto limit = std::chrono::steady_clock::now() + 5s;
  int status = 0;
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

void DovecotFixture::HandToMailUser(const fs::path& path) const {
  if (::geteuid() == 0 && ::chown(path.c_str(), mailUid_, mailGid_) != 0) {
    throw std::runtime_error("cannot hand " + path.string() + " to the mail user");
  }
}

void DovecotFixture::AddMessage(const std::string& bytes) {
  // Maildir delivery: write in tmp/, then move into new/. Names sort in the
  // order of delivery, which is the order dovecot numbers them in.
  char name[64];
  std::snprintf(name, sizeof name, "%lld.M%06dP%d.zupo", static_cast<long long>(std::time(nullptr)), ++added_,
                int(::getpid()));
  const fs::path draft = directory_ / "Maildir/tmp" / name;
  WriteFile(draft, bytes);
  HandToMailUser(draft);
  fs::rename(draft, directory_ / "Maildir/new" / name);
}

void DovecotFixture::RemoveAll() {
  for (const char* dir : {"Maildir/new", "Maildir/cur"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(directory_ / dir)) fs::remove(entry.path());
  }
}

std::string DovecotFixture::Log() const {
  std::string log;
  for (const char* file : {"dovecot.out", "dovecot.log"}) {
    std::ifstream in(directory_ / file, std::ios::binary);
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return log;
}
