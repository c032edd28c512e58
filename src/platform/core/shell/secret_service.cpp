// The keyring calls through libsecret's synchronous API, which each run
// their own main context on the calling (request) thread.
#include <libsecret/secret.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/core/shell/internal/secret_service.h"

namespace {

// The attributes are all text, so the port goes in as digits, and the null name ends the list.
// With DONT_MATCH_NAME items are matched by their attributes and not by the schema's name.
const SecretSchema kSchema = {
    "org.zupo.Password",
    SECRET_SCHEMA_DONT_MATCH_NAME,
    {
        {"program", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"host", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"port", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
        {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
    },
    0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// Without a session bus address nor the user's bus socket there is nobody to
// ask; GLib would otherwise try to start a bus of its own.
bool SessionBusKnown() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  struct stat info {};
  // For a runtime directory /run/user/1000 this looks for a socket at /run/user/1000/bus; a plain
  // file of that name does not count.
  return stat((std::string(runtime) + "/bus").c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// The attributes as libsecret takes them.
GHashTable* Attributes(const KeyringEntry& entry) {
  const std::string port = std::to_string(entry.port);
  // The table holds its own copies of the texts, so port may end with this function. The caller
  // must release the table.
  return secret_attributes_build(&kSchema, "program", "zupo", "host", entry.host.c_str(), "port", port.c_str(),
                                 "user", entry.user.c_str(), nullptr);
}

// Takes over the error and frees it. An error wins over `done`; without one, false means that
// nothing matched.
KeyringStatus Judged(GError* error, bool done) {
  if (error) {
    g_error_free(error);
    return KeyringStatus::NoService;
  }
  return done ? KeyringStatus::Done : KeyringStatus::NotFound;
}

// Each call checks for the bus first, builds the attributes, releases them after the libsecret
// call and lets Judged read the outcome. The class has no fields, so calls on several threads
// share nothing through it.
class LibsecretKeyring final : public KeyringApi {
 public:
  KeyringStatus Store(const KeyringEntry& entry, const std::string& label, const std::string& secret) override {
    if (!SessionBusKnown()) return KeyringStatus::NoService;
    GHashTable* attributes = Attributes(entry);
    GError* error = nullptr;
    const gboolean stored = secret_password_storev_sync(&kSchema, attributes, SECRET_COLLECTION_DEFAULT,
                                                        label.c_str(), secret.c_str(), nullptr, &error);
    g_hash_table_unref(attributes);
    const KeyringStatus status = Judged(error, stored);
    // A store has nothing to find, so false without an error counts as a refusal.
    return status == KeyringStatus::NotFound ? KeyringStatus::NoService : status;
  }

  KeyringStatus Lookup(const KeyringEntry& entry, std::string* secret) override {
    if (!SessionBusKnown()) return KeyringStatus::NoService;
    GHashTable* attributes = Attributes(entry);
    GError* error = nullptr;
    gchar* found = secret_password_lookupv_sync(&kSchema, attributes, nullptr, &error);
    g_hash_table_unref(attributes);
    // The secret is copied out before libsecret's own buffer is wiped and freed; with nothing
    // found *secret stays as it was.
    if (found) {
      *secret = found;
      secret_password_free(found);
    }
    return Judged(error, found != nullptr);
  }

  KeyringStatus Delete(const KeyringEntry& entry) override {
    if (!SessionBusKnown()) return KeyringStatus::NoService;
    GHashTable* attributes = Attributes(entry);
    GError* error = nullptr;
    // True only when something was removed, so deleting an absent entry gives NotFound.
    const gboolean deleted = secret_password_clearv_sync(&kSchema, attributes, nullptr, &error);
    g_hash_table_unref(attributes);
    return Judged(error, deleted);
  }
};

}  // namespace

KeyringApi& SecretServiceKeyring() {
  // Built on first use and kept until the program exits, so a request's thread can go on using the
  // reference after the request is gone.
  static LibsecretKeyring keyring;
  return keyring;
}
