// The desktop keyring: a password kept by the Secret Service on the session
// D-Bus (gnome-keyring, KeePassXC, KWallet ...), found again by its
// attributes program=zupo, host, port and user. Every call runs on a thread
// of its own and is waited for with a limit, so a keyring that does not
// answer holds nobody past it; without a session bus nothing is asked at all.
#pragma once

#include <chrono>
#include <memory>
#include <string>

struct KeyringEntry {
  std::string host;
  unsigned port = 0;
  std::string user;
};

enum class KeyringStatus {
  Done,       // stored, found or deleted
  NotFound,   // nothing kept under these attributes
  NoService,  // no session bus or no Secret Service, or it refused (a locked keyring left locked)
  TimedOut,   // no answer within the limit
};

// What a keyring does. The default is the Secret Service through libsecret,
// which asks a locked keyring to unlock (once per call); tests install their
// own. The calls run on the request's thread and may block.
class KeyringApi {
 public:
  virtual ~KeyringApi() = default;
  virtual KeyringStatus Store(const KeyringEntry& entry, const std::string& label, const std::string& secret) = 0;
  virtual KeyringStatus Lookup(const KeyringEntry& entry, std::string* secret) = 0;
  virtual KeyringStatus Delete(const KeyringEntry& entry) = 0;
};

// Replaces the keyring; null restores the Secret Service.
void SetKeyringApi(KeyringApi* api);

// One keyring call, started at once. Past `limit` it is given up and answers
// TimedOut (the call's thread finishes on its own and is forgotten).
class KeyringRequest {
 public:
  enum class Kind { Store, Lookup, Delete };
  KeyringRequest(Kind kind, const KeyringEntry& entry, std::string secret, std::chrono::seconds limit);
  ~KeyringRequest();
  KeyringRequest(const KeyringRequest&) = delete;
  KeyringRequest& operator=(const KeyringRequest&) = delete;

  // Waits at most `wait`; true once the answer is known.
  bool WaitFor(std::chrono::milliseconds wait);
  // Waits for the answer (at most the limit) and gives it.
  KeyringStatus Answer();
  KeyringStatus Status() const { return status_; }
  // The secret a lookup found.
  const std::string& Secret() const { return secret_; }

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
  std::chrono::steady_clock::time_point deadline_;
  bool answered_ = false;
  KeyringStatus status_ = KeyringStatus::TimedOut;
  std::string secret_;
};

// The label the keyring shows for an entry: "ZUPO: user@host".
std::string KeyringLabel(const KeyringEntry& entry);
