/*
 * Runs a real dovecot in the foreground against files generated for one test. The constructor
 * settles which system accounts the server uses, then Prepare makes the directories, picks ports,
 * writes the configuration and starts the process, repeating the last three steps with new ports
 * if the start fails. Messages go straight into the Maildir on disk rather than through the
 * server, so they can be added while it runs. The configuration, the mailbox, the sockets and the
 * logs share one directory.
 */
#include "dovecot_fixture.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A port found free can be taken by another process before dovecot binds it, hence more than one
// try.
constexpr int kStartAttempts = 3;

// Gives the first candidate this process may execute. The constructor calls it just for the
// exception, Start for the path.
std::string DovecotBinary() {
  for (const char* candidate : {"/usr/sbin/dovecot", "/usr/local/sbin/dovecot"}) {
    if (::access(candidate, X_OK) == 0) return candidate;
  }
  throw std::runtime_error(
      "dovecot is not installed (no executable /usr/sbin/dovecot); scripts/install-deps.sh installs "
      "dovecot-core and dovecot-pop3d");
}

// The reference points into storage that getpwnam owns and a later lookup may overwrite, so copy
// what you need before calling this again.
const passwd& Account(const std::string& name) {
  const passwd* account = ::getpwnam(name.c_str());
  if (!account) throw std::runtime_error("dovecot needs the system user " + name + " (made by the dovecot-core package)");
  return *account;
}

}  // namespace

DovecotFixture::DovecotFixture(DovecotOptions options) : options_(std::move(options)) {
  DovecotBinary();  // fails before anything is made
  // The two sides differ when exactly one file is given. WriteFiles relies on this check: it tests
  // certificateFile alone and then dereferences both.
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
    // Called for its exception alone; the uid and gid above have already been copied out of the
    // shared entry.
    Account(loginUser_);
  } else {
    const passwd* self = ::getpwuid(::geteuid());
    if (!self) throw std::runtime_error("the running user has no name");
    internalUser_ = loginUser_ = self->pw_name;
    mailUid_ = self->pw_uid;
    mailGid_ = self->pw_gid;
  }

  Prepare();
}

void DovecotFixture::Prepare() {
  // Mode 0755: when root starts the server, its processes run as other users and must still be
  // able to pass through this directory.
  fs::permissions(directory_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // create_directory makes no parents, so Maildir has to come before its subdirectories.
  for (const char* dir : {"run", "state", "Maildir", "Maildir/new", "Maildir/cur", "Maildir/tmp"}) {
    fs::create_directory(directory_ / dir);
  }
  for (const char* dir : {"Maildir", "Maildir/new", "Maildir/cur", "Maildir/tmp"}) HandToMailUser(directory_ / dir);

  // The ports are written into dovecot.conf, so every attempt must rewrite the files after
  // choosing them and before starting.
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    port_ = FreePort(options_.listenAddress);
    // Port 0 means no TLS: dovecot leaves a listener with port 0 closed, and Start does not pass
    // it on.
    tlsPort_ = options_.certificateFile ? FreePort(options_.listenAddress) : 0;
    WriteFiles();
    if (Start()) return;
  }
  throw std::runtime_error("dovecot did not come up:\n" + Log());
}

DovecotFixture::~DovecotFixture() {
  // Runs before the members are destroyed, so the server stops while its directory still exists.
  master_.Stop();
}

void DovecotFixture::WriteFiles() {
  const std::string dir = directory_.string();
  std::ostringstream conf;
  // first_valid_uid is lowered because the mailbox may belong to a system account whose uid is
  // below dovecot's usual minimum. Plaintext authentication is allowed so that USER and PASS work
  // without TLS.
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
       << "auth_mechanisms = plain" << (options_.oauth2IntrospectionUrl ? " xoauth2 oauthbearer" : "") << "\n"
       << "mail_location = maildir:" << dir << "/Maildir\n";
  // This passdb comes first but takes only the two token mechanisms; the passwd-file one below is
  // then limited to plain and login, so a token is not compared with the password.
  if (options_.oauth2IntrospectionUrl) {
    conf << "passdb {\n  driver = oauth2\n  mechanisms = xoauth2 oauthbearer\n  args = " << dir << "/oauth2.conf\n}\n";
    WriteFile(directory_ / "oauth2.conf", "introspection_mode = post\nintrospection_url = " +
                                              *options_.oauth2IntrospectionUrl +
                                              "\nusername_attribute = username\nactive_attribute = active\n"
                                              "active_value = true\n");
  }
  // The same passwd file serves both lookups: passdb takes the password from it, userdb the uid,
  // gid and home. A service_count of 0 lets one login process serve any number of connections.
  conf << "passdb {\n  driver = passwd-file\n"
       << (options_.oauth2IntrospectionUrl ? "  mechanisms = plain login\n" : "")
       << "  args = scheme=PLAIN " << dir << "/passwd\n}\n"
       << "userdb {\n  driver = passwd-file\n  args = " << dir << "/passwd\n}\n"
       << "service pop3-login {\n"
       << "  inet_listener pop3 {\n    address = " << options_.listenAddress << "\n    port = " << port_ << "\n  }\n"
       << "  inet_listener pop3s {\n    address = " << options_.listenAddress << "\n    port = " << tlsPort_
       << "\n  }\n"
       << (options_.reusedLoginProcesses ? "  service_count = 0\n  process_min_avail = 2\n" : "")
       << "}\n"
       // The default 256 MB are too little for the index of a million messages.
       << "service pop3 {\n  vsz_limit = 2G\n}\n";
  if (options_.certificateFile) {
    // The "<" makes dovecot read the value from the named file instead of taking the path itself
    // as the PEM text.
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
  std::vector<std::uint16_t> ports = {port_};
  if (tlsPort_ != 0) ports.push_back(tlsPort_);
  // -F keeps dovecot from going into the background, so the process started here stays the master
  // that Stop has to end.
  return master_.Start(DovecotBinary(), {"dovecot", "-F", "-c", (directory_ / "dovecot.conf").string()},
                       directory_ / "dovecot.out", ports, options_.listenAddress);
}

// Does nothing unless root runs the tests; otherwise the files already belong to the mail user,
// who is the running user.
void DovecotFixture::HandToMailUser(const fs::path& path) const {
  if (::geteuid() == 0 && ::chown(path.c_str(), mailUid_, mailGid_) != 0) {
    throw std::runtime_error("cannot hand " + path.string() + " to the mail user");
  }
}

// The counter is not reset by RemoveAll, so a later message gets a new number even after the
// mailbox was emptied.
void DovecotFixture::AddMessage(const std::string& bytes) {
  // Maildir delivery: write in tmp/, then move into new/.
  const std::string name = MaildirName(++added_);
  const fs::path draft = directory_ / "Maildir/tmp" / name;
  WriteFile(draft, bytes);
  HandToMailUser(draft);
  // The owner is set before this step, and a rename within one file system is atomic, so the
  // server sees the message complete and readable or not at all.
  fs::rename(draft, directory_ / "Maildir/new" / name);
}

void DovecotFixture::RemoveAll() { EmptyMaildir(directory_ / "Maildir"); }

// Joins the process's own output and dovecot's log, in that order. A file that does not exist yet
// adds nothing, so this also works after a failed start.
std::string DovecotFixture::Log() const {
  std::string log;
  for (const char* file : {"dovecot.out", "dovecot.log"}) {
    std::ifstream in(directory_ / file, std::ios::binary);
    log += std::string(std::istreambuf_iterator<char>(in), {});
  }
  return log;
}
