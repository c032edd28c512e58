// A keyring for tests, installed while it lives: secrets by "host:port:user",
// the labels they were stored with, and a keyring that is absent or does
// not answer for a while.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/core/shell/keyring.h"

// Registers itself through SetKeyringApi while it lives and answers keyring calls from in-memory
// maps. Store, Lookup and Delete first go through Unavailable, which may sleep or end the call
// with NoService, and only then take the mutex and touch the maps. Secret skips that step, so a
// test can see what is stored even while the keyring plays absent. `available` and `silence` are
// read without the mutex, so set them while no call is running on another thread.
class FakeKeyring final : public KeyringApi {
 public:
  FakeKeyring() { SetKeyringApi(this); }
  ~FakeKeyring() override { SetKeyringApi(nullptr); }
  FakeKeyring(const FakeKeyring&) = delete;
  FakeKeyring& operator=(const FakeKeyring&) = delete;

  static std::string Key(const KeyringEntry& e) { return e.host + ":" + std::to_string(e.port) + ":" + e.user; }

  KeyringStatus Store(const KeyringEntry& entry, const std::string& label, const std::string& secret) override {
    if (const auto absent = Unavailable()) return *absent;
    const std::lock_guard lock(mutex);
    secrets[Key(entry)] = secret;
    labels[Key(entry)] = label;
    return KeyringStatus::Done;
  }
  KeyringStatus Lookup(const KeyringEntry& entry, std::string* secret) override {
    if (const auto absent = Unavailable()) return *absent;
    const std::lock_guard lock(mutex);
    const auto found = secrets.find(Key(entry));
    if (found == secrets.end()) return KeyringStatus::NotFound;
    *secret = found->second;
    return KeyringStatus::Done;
  }
  KeyringStatus Delete(const KeyringEntry& entry) override {
    if (const auto absent = Unavailable()) return *absent;
    const std::lock_guard lock(mutex);
    // erase gives the number of entries removed, 0 or 1, so a second Delete of the same entry
    // answers NotFound.
    return secrets.erase(Key(entry)) ? KeyringStatus::Done : KeyringStatus::NotFound;
  }

  std::string Secret(const std::string& key) {
    const std::lock_guard lock(mutex);
    const auto found = secrets.find(key);
    return found == secrets.end() ? std::string("(none)") : found->second;
  }

  std::mutex mutex;
  std::map<std::string, std::string> secrets;
  std::map<std::string, std::string> labels;
  bool available = true;                  // false: no Secret Service
  std::chrono::milliseconds silence{0};   // how long every call goes unanswered

 private:
  // An empty result lets the call go on. The sleep comes first, so an absent keyring can be slow
  // as well, and it runs before the mutex is taken, so Secret is not held up.
  std::optional<KeyringStatus> Unavailable() const {
    if (silence.count() > 0) std::this_thread::sleep_for(silence);
    if (!available) return KeyringStatus::NoService;
    return std::nullopt;
  }
};
