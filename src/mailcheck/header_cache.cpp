/*
 * Stores header results by unique id, looks them up, and turns the whole cache into bytes and
 * back. A record holds lengths and an offset into a text block, where its id, name, address,
 * subject and identity lie end to end; Append writes that order and TextsOf relies on it. Records
 * stay in the order they were added, while Seal builds byId_, a sorted index for binary search.
 * Append clears the sealed state, so Seal has to follow a run of additions before look-ups are
 * fast again.
 */
#include "mailcheck/header_cache.h"

#include <algorithm>
#include <limits>

#include "mailcheck/uidl_listing.h"
#include "resources/texts.h"

namespace {

// These bits tell an absent text from an empty one, as both have length 0. They are written to the
// file, so their values are part of its format.
constexpr std::uint8_t kHasName = 1;
constexpr std::uint8_t kHasAddress = 2;
constexpr std::uint8_t kHasSubject = 4;
// The first form lacks the mailbox size.
constexpr std::string_view kFirstFileMagic = "ZUPO header cache 1\n";
constexpr std::string_view kFileMagic = "ZUPO header cache 2\n";

// Little-endian numbers and length-prefixed texts of the file form.
void PutNumber(std::string& out, std::uint32_t value) {
  // The lowest byte goes first: 995 (0x3E3) becomes E3 03 00 00.
  for (int shift = 0; shift < 32; shift += 8) out += char((value >> shift) & 0xFF);
}

void PutText(std::string& out, std::string_view text) {
  PutNumber(out, std::uint32_t(text.size()));
  out += text;
}

// A record of the file form beyond its texts: the lengths of its id, name,
// address, subject and identity and its presence bits.
constexpr std::size_t kRecordFraming = 6 * 4;

// Bytes of texts a block of a growing cache holds, and the most blocks.
constexpr std::size_t kBlockBytes = std::size_t(256) << 10;
// A record keeps its block's index in 16 bits, so the last index possible here is 0xFFFE.
constexpr std::size_t kMostBlocks = 0xFFFF;

// Reads the file form from the front, checking what is left before each step. A failed Text may
// already have consumed its length, so parsing must stop at the first false. Texts read as views
// point into the caller's bytes.
class FileReader {
 public:
  explicit FileReader(std::string_view bytes) : rest_(bytes) {}

  bool Number(std::uint32_t& value) {
    if (rest_.size() < 4) return false;
    value = 0;
    // The cast keeps a byte above 0x7F from being sign-extended into the higher bits.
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
  std::size_t Left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// A text that is absent is stored empty.
bool ReadOptional(FileReader& in, bool present, std::string_view& text) {
  return in.Text(text) && (present || text.empty());
}

}  // namespace

void HeaderCache::Add(std::string_view uid, const HeaderResult& result) {
  const std::uint8_t present = std::uint8_t((result.name ? kHasName : 0) | (result.address ? kHasAddress : 0) |
                                            (result.subject ? kHasSubject : 0));
  // The strings value_or makes live until this statement ends, so the views of them hold while
  // Append copies the texts.
  Append(uid, present, {result.name.value_or(""), result.address.value_or(""), result.subject.value_or(""),
                        result.identity});
}

// Opens a new block, or silently does nothing when a limit is reached, so Append looks at the room
// again afterwards. The size limit keeps offsets within 32 bits.
void HeaderCache::ReserveTexts(std::size_t bytes) {
  if (bytes == 0 || blocks_.size() >= kMostBlocks || bytes > std::numeric_limits<std::uint32_t>::max()) return;
  blocks_.emplace_back().reserve(bytes);
}

void HeaderCache::Append(std::string_view uid, std::uint8_t present, const RecordTexts& texts) {
  if (uid.empty() || uid.size() > kLongestUniqueId) return;
  const std::size_t added =
      uid.size() + texts.name.size() + texts.address.size() + texts.subject.size() + texts.identity.size();
  // A block is filled only within its reserved capacity, so appending does not reallocate it. A
  // record is not split between blocks: 300 KiB of texts get a block of that size instead of the
  // usual 256 KiB.
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < added) {
    ReserveTexts(std::max(added, kBlockBytes));
    // The record is left out without an error; a later look-up then finds nothing and the message
    // gets a TOP again.
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < added) return;
  }
  std::string& block = blocks_.back();
  Record record{};
  // An offset, unlike a view, stays valid when blocks_ grows and moves its strings.
  record.offset = std::uint32_t(block.size());
  record.block = std::uint16_t(blocks_.size() - 1);
  record.idLength = std::uint8_t(uid.size());
  record.present = present;
  record.nameLength = std::uint32_t(texts.name.size());
  record.addressLength = std::uint32_t(texts.address.size());
  record.subjectLength = std::uint32_t(texts.subject.size());
  record.identityLength = std::uint32_t(texts.identity.size());
  block += uid;
  block += texts.name;
  block += texts.address;
  block += texts.subject;
  block += texts.identity;
  records_.push_back(record);
  sealed_ = false;
}

std::string_view HeaderCache::Id(const Record& record) const {
  return std::string_view(blocks_[record.block]).substr(record.offset, record.idLength);
}

HeaderCache::RecordTexts HeaderCache::TextsOf(const Record& record) const {
  std::string_view rest = std::string_view(blocks_[record.block]).substr(record.offset + record.idLength);
  auto take = [&rest](std::uint32_t length) {
    std::string_view text = rest.substr(0, length);
    rest.remove_prefix(length);
    return text;
  };
  RecordTexts texts;
  texts.name = take(record.nameLength);
  texts.address = take(record.addressLength);
  texts.subject = take(record.subjectLength);
  texts.identity = take(record.identityLength);
  return texts;
}

HeaderResult HeaderCache::ResultOf(const Record& record) const {
  const RecordTexts texts = TextsOf(record);
  HeaderResult result;
  if (record.present & kHasName) result.name = std::string(texts.name);
  if (record.present & kHasAddress) result.address = std::string(texts.address);
  if (record.present & kHasSubject) result.subject = std::string(texts.subject);
  result.identity = texts.identity;
  return result;
}

// Sorts record numbers and not the records, because the fast check compares IdAt(i) with slot i of
// the listing. The numbers start in record order, and the sort is skipped when the ids are already
// ascending.
void HeaderCache::Seal() {
  byId_.resize(records_.size());
  for (std::size_t i = 0; i < byId_.size(); ++i) byId_[i] = std::uint32_t(i);
  auto byId = [this](std::uint32_t a, std::uint32_t b) { return Id(records_[a]) < Id(records_[b]); };
  if (!std::is_sorted(byId_.begin(), byId_.end(), byId)) std::sort(byId_.begin(), byId_.end(), byId);
  records_.shrink_to_fit();
  byId_.shrink_to_fit();
  if (!blocks_.empty()) blocks_.back().shrink_to_fit();
  sealed_ = true;
}

std::size_t HeaderCache::Position(std::string_view uid) const {
  // Before Seal, byId_ may lack the newest records, so they are searched one by one.
  if (!sealed_) {
    auto at = std::find_if(records_.begin(), records_.end(), [&](const Record& r) { return Id(r) == uid; });
    return at != records_.end() ? std::size_t(at - records_.begin()) : kNowhere;
  }
  auto at = std::lower_bound(byId_.begin(), byId_.end(), uid,
                             [this](std::uint32_t r, std::string_view id) { return Id(records_[r]) < id; });
  // The result is the record's number, not its place in byId_.
  return at != byId_.end() && Id(records_[*at]) == uid ? std::size_t(*at) : kNowhere;
}

std::optional<HeaderResult> HeaderCache::Find(std::string_view uid) const {
  std::size_t at = Position(uid);
  if (at == kNowhere) return std::nullopt;
  return ResultOf(records_[at]);
}

std::size_t HeaderCache::Position(std::string_view uid, std::size_t& hint) const {
  // When both orders agree, each look-up costs one comparison. With records A, B, C and a listing
  // A, C, the hint is 0 after A; record 1 is not C, so the full search finds 2 and the hint moves
  // there. A miss leaves the hint where it was.
  std::size_t at = hint + 1 < records_.size() && Id(records_[hint + 1]) == uid ? hint + 1 : Position(uid);
  if (at != kNowhere) hint = at;
  return at;
}

std::optional<HeaderResult> HeaderCache::Find(std::string_view uid, std::size_t& hint) const {
  std::size_t at = Position(uid, hint);
  if (at == kNowhere) return std::nullopt;
  return ResultOf(records_[at]);
}

std::size_t HeaderCache::TextBytes(const Record& record) const {
  return std::size_t(record.idLength) + record.nameLength + record.addressLength + record.subjectLength +
         record.identityLength;
}

void HeaderCache::Extend(const HeaderCache& more) {
  records_.reserve(records_.size() + more.records_.size());
  for (const Record& record : more.records_) Append(more.Id(record), record.present, more.TextsOf(record));
  Seal();
}

// Builds a cache in the order of uids, taking each result from fresh first and from known, which
// may be null, only when fresh lacks it. Texts are copied into its own block, so the caller can
// replace known with the result.
HeaderCache HeaderCache::Gather(CacheOwner owner, const std::vector<std::string_view>& uids, const HeaderCache& fresh,
                                const HeaderCache* known) {
  HeaderCache gathered(std::move(owner));
  // Two passes over the same look-ups: the first sizes the room, the second fills it.
  for (bool filling : {false, true}) {
    std::size_t records = 0, textBytes = 0;
    std::size_t freshHint = std::size_t(-1), knownHint = std::size_t(-1);
    for (std::string_view uid : uids) {
      const HeaderCache* from = &fresh;
      std::size_t at = fresh.Position(uid, freshHint);
      if (at == kNowhere && known) {
        from = known;
        at = known->Position(uid, knownHint);
      }
      // An id found in neither cache is left out, so the result can have fewer records than the
      // listing has messages.
      if (at == kNowhere) continue;
      const Record& record = from->records_[at];
      if (filling) {
        gathered.Append(uid, record.present, from->TextsOf(record));
      } else {
        records += 1;
        textBytes += from->TextBytes(record);
      }
    }
    if (!filling) {
      gathered.records_.reserve(records);
      gathered.ReserveTexts(textBytes);
    }
  }
  gathered.Seal();
  return gathered;
}

// Counts what the cache takes beyond its texts, including reserved room in the blocks that no text
// fills.
std::size_t HeaderCache::OverheadBytes() const {
  std::size_t bytes = sizeof *this + records_.capacity() * sizeof(Record) + byId_.capacity() * sizeof(std::uint32_t) +
                      blocks_.capacity() * sizeof(std::string);
  for (const std::string& block : blocks_) bytes += block.capacity() - block.size();
  return bytes;
}

void HeaderCache::WriteFileForm(const std::function<void(std::string_view)>& put) const {
  std::string head(kFileMagic);
  PutText(head, texts::kVersionStamp);
  PutText(head, owner_.host);
  PutNumber(head, owner_.port);
  PutText(head, owner_.user);
  PutNumber(head, owner_.spoolCode);
  const std::uint64_t size = mailboxSize_.value_or(0);
  // The size takes three numbers: whether it is known, its low half and its high half. A size of
  // 4294967301 is written as 1, 5, 1.
  PutNumber(head, mailboxSize_ ? 1 : 0);
  PutNumber(head, std::uint32_t(size));
  PutNumber(head, std::uint32_t(size >> 32));
  PutNumber(head, std::uint32_t(records_.size()));
  put(head);
  // One buffer serves all the numbers, so put has to use or copy the bytes before it returns.
  std::string number;
  auto putNumber = [&](std::uint32_t value) {
    number.clear();
    PutNumber(number, value);
    put(number);
  };
  auto putText = [&](std::string_view text) {
    putNumber(std::uint32_t(text.size()));
    put(text);
  };
  for (const Record& record : records_) {
    const RecordTexts texts = TextsOf(record);
    putText(Id(record));
    putNumber(record.present);
    putText(texts.name);
    putText(texts.address);
    putText(texts.subject);
    putText(texts.identity);
  }
}

std::string HeaderCache::Serialize() const {
  std::string out;
  WriteFileForm([&out](std::string_view bytes) { out += bytes; });
  return out;
}

// Gives a cache only when the whole input fits the form and carries this version stamp. The record
// count is held against the bytes left before room is reserved, so a damaged count cannot ask for
// huge memory: 2 records need at least 48 bytes, and with 100 left their texts take 52.
std::optional<HeaderCache> HeaderCache::Deserialize(std::string_view bytes) {
  FileReader in(bytes);
  std::string_view version;
  CacheOwner owner;
  std::uint32_t port = 0, spoolCode = 0, count = 0, sizeKnown = 0, sizeLow = 0, sizeHigh = 0;
  const bool firstForm = in.Literal(kFirstFileMagic);
  if (!(firstForm || in.Literal(kFileMagic)) || !in.Text(version) || version != texts::kVersionStamp ||
      !in.Text(owner.host) || !in.Number(port) || !in.Text(owner.user) || !in.Number(spoolCode) ||
      (!firstForm && (!in.Number(sizeKnown) || !in.Number(sizeLow) || !in.Number(sizeHigh))) ||
      !in.Number(count) || port > 0xFFFF || spoolCode > 0xFFFF || sizeKnown > 1 ||
      in.Left() < std::size_t(count) * kRecordFraming) {
    return std::nullopt;
  }
  owner.port = std::uint16_t(port);
  owner.spoolCode = std::uint16_t(spoolCode);
  HeaderCache cache(std::move(owner));
  // The first form leaves the size unset, so MayBeUnchanged fails and the ids are listed in full
  // until a check stores a size.
  if (sizeKnown) cache.mailboxSize_ = std::uint64_t(sizeHigh) << 32 | sizeLow;
  // What is left beyond the records' framing is their texts, exactly.
  cache.ReserveTexts(in.Left() - std::size_t(count) * kRecordFraming);
  cache.records_.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view id;
    std::uint32_t present = 0;
    RecordTexts texts;
    if (!in.Text(id) || id.empty() || id.size() > kLongestUniqueId || !in.Number(present) ||
        present > (kHasName | kHasAddress | kHasSubject) || !ReadOptional(in, present & kHasName, texts.name) ||
        !ReadOptional(in, present & kHasAddress, texts.address) ||
        !ReadOptional(in, present & kHasSubject, texts.subject) || !in.Text(texts.identity)) {
      return std::nullopt;
    }
    cache.Append(id, std::uint8_t(present), texts);
  }
  // Append drops a record silently when it finds no room, which shows here as a count that is too
  // low.
  if (!in.AtEnd() || cache.Size() != count) return std::nullopt;
  cache.Seal();
  // Sorting put equal ids side by side in byId_, so comparing neighbours finds each duplicate. An
  // id has to lead to one result, so such a file is refused.
  for (std::size_t i = 1; i < cache.byId_.size(); ++i) {
    if (cache.IdAt(cache.byId_[i - 1]) == cache.IdAt(cache.byId_[i])) return std::nullopt;
  }
  return cache;
}

// The length before each text keeps different hosts and users from running together into the same
// key. The spool code is not part of it, so owners that differ only there share a key; the file
// itself records the code.
std::string CacheFileKey(const CacheOwner& owner) {
  std::string key;
  PutText(key, owner.host);
  PutNumber(key, owner.port);
  PutText(key, owner.user);
  return key;
}
