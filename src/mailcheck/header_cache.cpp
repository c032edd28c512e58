#include "mailcheck/header_cache.h"

#include <algorithm>
#include <limits>

#include "mailcheck/uidl_listing.h"
#include "resources/texts.h"

namespace {

constexpr std::uint8_t kHasName = 1;
constexpr std::uint8_t kHasAddress = 2;
constexpr std::uint8_t kHasSubject = 4;
// The first form lacks the mailbox size.
constexpr std::string_view kFirstFileMagic = "ZUPO header cache 1\n";
constexpr std::string_view kFileMagic = "ZUPO header cache 2\n";

std::uint32_t LengthOf(const std::optional<std::string>& text) {
  return text ? std::uint32_t(text->size()) : 0;
}

// Little-endian numbers and length-prefixed texts of the file form.
void PutNumber(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += char((value >> shift) & 0xFF);
}

void PutText(std::string& out, std::string_view text) {
  PutNumber(out, std::uint32_t(text.size()));
  out += text;
}

class FileReader {
 public:
  explicit FileReader(std::string_view bytes) : rest_(bytes) {}

  bool Number(std::uint32_t& value) {
    if (rest_.size() < 4) return false;
    value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | std::uint8_t(rest_[std::size_t(i)]);
    rest_.remove_prefix(4);
    return true;
  }
  bool Text(std::string_view& text) {
    std::uint32_t length = 0;
    if (!Number(length) || rest_.size() < length) return false;
    text = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return true;
  }
  bool Text(std::string& text) {
    std::string_view view;
    if (!Text(view)) return false;
    text = view;
    return true;
  }
  bool Literal(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
  }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

bool ReadOptional(FileReader& in, bool present, std::optional<std::string>& text) {
  std::string value;
  if (!in.Text(value)) return false;
  if (present) text = std::move(value);
  else if (!value.empty()) return false;
  return true;
}

}  // namespace

void HeaderCache::Add(std::string_view uid, const HeaderResult& result) {
  if (uid.empty() || uid.size() > kLongestUniqueId) return;
  const std::size_t added = uid.size() + LengthOf(result.name) + LengthOf(result.address) +
                            LengthOf(result.subject) + result.identity.size();
  if (texts_.size() + added > std::numeric_limits<std::uint32_t>::max()) return;
  Record record{};
  record.offset = std::uint32_t(texts_.size());
  record.idLength = std::uint8_t(uid.size());
  record.present = std::uint8_t((result.name ? kHasName : 0) | (result.address ? kHasAddress : 0) |
                                (result.subject ? kHasSubject : 0));
  record.nameLength = LengthOf(result.name);
  record.addressLength = LengthOf(result.address);
  record.subjectLength = LengthOf(result.subject);
  record.identityLength = std::uint32_t(result.identity.size());
  texts_ += uid;
  texts_ += result.name.value_or("");
  texts_ += result.address.value_or("");
  texts_ += result.subject.value_or("");
  texts_ += result.identity;
  records_.push_back(record);
  sealed_ = false;
}

std::string_view HeaderCache::Id(const Record& record) const {
  return std::string_view(texts_).substr(record.offset, record.idLength);
}

HeaderResult HeaderCache::ResultOf(const Record& record) const {
  std::string_view rest = std::string_view(texts_).substr(record.offset + record.idLength);
  auto take = [&rest](std::uint32_t length) {
    std::string text(rest.substr(0, length));
    rest.remove_prefix(length);
    return text;
  };
  HeaderResult result;
  std::string name = take(record.nameLength);
  std::string address = take(record.addressLength);
  std::string subject = take(record.subjectLength);
  if (record.present & kHasName) result.name = std::move(name);
  if (record.present & kHasAddress) result.address = std::move(address);
  if (record.present & kHasSubject) result.subject = std::move(subject);
  result.identity = take(record.identityLength);
  return result;
}

void HeaderCache::Seal() {
  byId_.resize(records_.size());
  for (std::size_t i = 0; i < byId_.size(); ++i) byId_[i] = std::uint32_t(i);
  auto byId = [this](std::uint32_t a, std::uint32_t b) { return Id(records_[a]) < Id(records_[b]); };
  if (!std::is_sorted(byId_.begin(), byId_.end(), byId)) std::sort(byId_.begin(), byId_.end(), byId);
  records_.shrink_to_fit();
  byId_.shrink_to_fit();
  texts_.shrink_to_fit();
  sealed_ = true;
}

std::size_t HeaderCache::Position(std::string_view uid) const {
  if (!sealed_) {
    auto at = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return Id(r) == uid; });
    return at != records_.end() ? std::size_t(at - records_.begin()) : kNowhere;
  }
  auto at = std::lower_bound(byId_.begin(), byId_.end(), uid,
                             [this](std::uint32_t r, std::string_view id) { return Id(records_[r]) < id; });
  return at != byId_.end() && Id(records_[*at]) == uid ? std::size_t(*at) : kNowhere;
}

std::optional<HeaderResult> HeaderCache::Find(std::string_view uid) const {
  std::size_t at = Position(uid);
  if (at == kNowhere) return std::nullopt;
  return ResultOf(records_[at]);
}

std::optional<HeaderResult> HeaderCache::Find(std::string_view uid, std::size_t& hint) const {
  std::size_t at = hint + 1 < records_.size() && Id(records_[hint + 1]) == uid ? hint + 1 : Position(uid);
  if (at == kNowhere) return std::nullopt;
  hint = at;
  return ResultOf(records_[at]);
}

std::size_t HeaderCache::OverheadBytes() const {
  return sizeof *this + records_.capacity() * sizeof(Record) + byId_.capacity() * sizeof(std::uint32_t) +
         (texts_.capacity() - texts_.size());
}

std::string HeaderCache::Serialize() const {
  std::string out(kFileMagic);
  PutText(out, texts::kVersionStamp);
  PutText(out, owner_.host);
  PutNumber(out, owner_.port);
  PutText(out, owner_.user);
  PutNumber(out, owner_.spoolCode);
  const std::uint64_t size = mailboxSize_.value_or(0);
  PutNumber(out, mailboxSize_ ? 1 : 0);
  PutNumber(out, std::uint32_t(size));
  PutNumber(out, std::uint32_t(size >> 32));
  PutNumber(out, std::uint32_t(records_.size()));
  for (const Record& record : records_) {
    HeaderResult result = ResultOf(record);
    PutText(out, Id(record));
    PutNumber(out, record.present);
    PutText(out, result.name.value_or(""));
    PutText(out, result.address.value_or(""));
    PutText(out, result.subject.value_or(""));
    PutText(out, result.identity);
  }
  return out;
}

std::optional<HeaderCache> HeaderCache::Deserialize(std::string_view bytes) {
  FileReader in(bytes);
  std::string_view version;
  CacheOwner owner;
  std::uint32_t port = 0, spoolCode = 0, count = 0, sizeKnown = 0, sizeLow = 0, sizeHigh = 0;
  const bool firstForm = in.Literal(kFirstFileMagic);
  if (!(firstForm || in.Literal(kFileMagic)) || !in.Text(version) || version != texts::kVersionStamp ||
      !in.Text(owner.host) || !in.Number(port) || !in.Text(owner.user) || !in.Number(spoolCode) ||
      (!firstForm && (!in.Number(sizeKnown) || !in.Number(sizeLow) || !in.Number(sizeHigh))) ||
      !in.Number(count) || port > 0xFFFF || spoolCode > 0xFFFF || sizeKnown > 1) {
    return std::nullopt;
  }
  owner.port = std::uint16_t(port);
  owner.spoolCode = std::uint16_t(spoolCode);
  HeaderCache cache(std::move(owner));
  if (sizeKnown) cache.mailboxSize_ = std::uint64_t(sizeHigh) << 32 | sizeLow;
  // Room for what the bytes can hold: a record takes 25 bytes or more.
  cache.texts_.reserve(bytes.size());
  cache.records_.reserve(std::min<std::size_t>(count, bytes.size() / 25));
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view id;
    std::uint32_t present = 0;
    HeaderResult result;
    if (!in.Text(id) || id.empty() || id.size() > kLongestUniqueId || !in.Number(present) ||
        present > (kHasName | kHasAddress | kHasSubject) ||
        !ReadOptional(in, present & kHasName, result.name) ||
        !ReadOptional(in, present & kHasAddress, result.address) ||
        !ReadOptional(in, present & kHasSubject, result.subject) || !in.Text(result.identity)) {
      return std::nullopt;
    }
    cache.Add(id, result);
  }
  if (!in.AtEnd() || cache.Size() != count) return std::nullopt;
  cache.Seal();
  for (std::size_t i = 1; i < cache.byId_.size(); ++i) {
    if (cache.IdAt(cache.byId_[i - 1]) == cache.IdAt(cache.byId_[i])) return std::nullopt;
  }
  return cache;
}

std::string CacheFileKey(const CacheOwner& owner) {
  std::string key;
  PutText(key, owner.host);
  PutNumber(key, owner.port);
  PutText(key, owner.user);
  return key;
}
