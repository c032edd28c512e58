/*
 * Runs one keyring call on a detached thread and lets the owner wait for it up to a deadline. The
 * constructor starts the thread, which puts its result into Shared under the mutex; WaitFor moves
 * that result into the request, and Answer repeats WaitFor until there is one. Once settled, by a
 * result or by the deadline, the status no longer changes.
 */
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/core/shell/internal/secret_service.h"
#include "platform/core/shell/keyring.h"

namespace {

KeyringApi* installed = nullptr;

KeyringApi& CurrentKeyring() { return installed ? *installed : SecretServiceKeyring(); }

}  // namespace

void SetKeyringApi(KeyringApi* api) { installed = api; }

std::string KeyringLabel(const KeyringEntry& entry) { return "ZUPO: " + entry.user + "@" + entry.host; }

// What the call's thread hands over; it outlives a request given up.
struct KeyringRequest::Shared {
  std::mutex mutex;
  std::condition_variable answered;
  bool done = false;
  KeyringStatus status = KeyringStatus::NoService;
  std::string secret;
};

KeyringRequest::KeyringRequest(Kind kind, const KeyringEntry& entry, std::string secret, std::chrono::seconds limit)
    : shared_(std::make_shared<Shared>()), deadline_(std::chrono::steady_clock::now() + limit) {
  // Chosen on the caller's thread and held by reference: an installed keyring must outlive the
  // call, even one already given up.
  KeyringApi& api = CurrentKeyring();
  // The thread has its own copies and a share in Shared, so the request may be destroyed while the
  // call still runs.
  std::thread([shared = shared_, &api, kind, entry, secret = std::move(secret)] {
    std::string found;
    KeyringStatus status = KeyringStatus::NoService;
    switch (kind) {
      case Kind::Store:
        status = api.Store(entry, KeyringLabel(entry), secret);
        break;
      case Kind::Lookup:
        status = api.Lookup(entry, &found);
        break;
      case Kind::Delete:
        status = api.Delete(entry);
        break;
    }
    const std::lock_guard lock(shared->mutex);
    shared->status = status;
    shared->secret = std::move(found);
    shared->done = true;
    shared->answered.notify_all();
  }).detach();
}

KeyringRequest::~KeyringRequest() = default;

bool KeyringRequest::WaitFor(std::chrono::milliseconds wait) {
  if (answered_) return true;
  std::unique_lock lock(shared_->mutex);
  const auto until = std::min(deadline_, std::chrono::steady_clock::now() + wait);
  shared_->answered.wait_until(lock, until, [&] { return shared_->done; });
  // Tested before the deadline, so a result that is there at the last moment still counts.
  if (shared_->done) {
    status_ = shared_->status;
    secret_ = std::move(shared_->secret);
  } else if (std::chrono::steady_clock::now() >= deadline_) {
    status_ = KeyringStatus::TimedOut;
  } else {
    return false;
  }
  answered_ = true;
  return true;
}

KeyringStatus KeyringRequest::Answer() {
  // WaitFor cuts the hour down to the deadline, so a shorter limit ends the loop in one pass.
  while (!WaitFor(std::chrono::hours(1))) {
  }
  return status_;
}
