// The header results of the last check that ended without error, by the
// messages' unique ids (UIDL), so that a check asks TOP only of messages it
// has not seen, in the order of that check's listing, with the mailbox size
// its STAT gave: a mailbox of the same count and size whose last id is
// unchanged is shown from the cache alone. Kept in memory from check to check
// and in the cache file the notifier and `zupo --check` share
// (header_cache_file.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mailcheck/header_result.h"

// Whose mailbox a cache describes and how its texts were decoded; a cache is
// used only by a check of the same owner.
struct CacheOwner {
  std::string host;
  std::uint16_t port = 0;
  std::string user;
  std::uint16_t spoolCode = 0;
  bool operator==(const CacheOwner&) const = default;
};

class HeaderCache {
 public:
  explicit HeaderCache(CacheOwner owner = {}) : owner_(std::move(owner)) {}

  const CacheOwner& Owner() const { return owner_; }
  std::size_t Size() const { return records_.size(); }

  // The octets of the mailbox by the STAT of the check that made the cache;
  // none when not known (a cache file of the first form).
  std::optional<std::uint64_t> MailboxSize() const { return mailboxSize_; }
  void SetMailboxSize(std::optional<std::uint64_t> size) { mailboxSize_ = size; }

  // Stores the result of the message with this unique id after those stored
  // before (one result per id; ids longer than a UIDL id are not stored).
  void Add(std::string_view uid, const HeaderResult& result);

  // Indexes the records by id and gives back the room left over from
  // growing; a cache is sealed once it is complete.
  void Seal();

  // The id and result of the record stored at `position` (0 first), in the
  // order they were added.
  std::string_view IdAt(std::size_t position) const { return Id(records_[position]); }
  HeaderResult ResultAt(std::size_t position) const { return ResultOf(records_[position]); }

  // The result stored under uid, or none. A binary search once sealed.
  std::optional<HeaderResult> Find(std::string_view uid) const;

  // As Find, trying first the record after the one `hint` names (start with
  // any value), and leaving in it the record found: ids asked for in the
  // order they were added, as a server lists them, cost no search.
  std::optional<HeaderResult> Find(std::string_view uid, std::size_t& hint) const;

  // The records of `uids`, in their order, each from `fresh` or else from
  // `known` (when given); an id in neither is left out. The texts are copied
  // once into room of their exact size.
  static HeaderCache Gather(CacheOwner owner, const std::vector<std::string_view>& uids, const HeaderCache& fresh,
                            const HeaderCache* known);

  // Adds the records of `more` after these, in their order; the texts
  // stored already stay where they are.
  void Extend(const HeaderCache& more);

  // Room for this many records, when their number is known.
  void ReserveRecords(std::size_t count) { records_.reserve(count); }

  // Bytes held beyond the texts themselves.
  std::size_t OverheadBytes() const;

  // The file form: program version, owner, mailbox size and every record,
  // handed to `put` piece by piece, or whole by Serialize; Deserialize gives
  // none for bytes of another version or any that do not parse whole, and
  // reads the first form (no mailbox size) as well.
  void WriteFileForm(const std::function<void(std::string_view)>& put) const;
  std::string Serialize() const;
  static std::optional<HeaderCache> Deserialize(std::string_view bytes);

 private:
  // One message: its texts lie back to back in blocks_[block] from offset
  // on, the id first, then name, address, subject and identity.
  struct Record {
    std::uint32_t offset;
    std::uint16_t block;
    std::uint8_t idLength;
    std::uint8_t present;  // kHasName, kHasAddress, kHasSubject
    std::uint32_t nameLength;
    std::uint32_t addressLength;
    std::uint32_t subjectLength;
    std::uint32_t identityLength;
  };

  // A record's texts as stored; an absent one is empty.
  struct RecordTexts {
    std::string_view name, address, subject, identity;
  };

  static constexpr std::size_t kNowhere = std::size_t(-1);

  void Append(std::string_view uid, std::uint8_t present, const RecordTexts& texts);
  // Room for this many bytes of texts in one block, when they are known.
  void ReserveTexts(std::size_t bytes);
  std::string_view Id(const Record& record) const;
  RecordTexts TextsOf(const Record& record) const;
  std::size_t TextBytes(const Record& record) const;
  // The record stored under uid, or kNowhere.
  std::size_t Position(std::string_view uid) const;
  // As Find with a hint, the record's position.
  std::size_t Position(std::string_view uid, std::size_t& hint) const;
  HeaderResult ResultOf(const Record& record) const;

  CacheOwner owner_;
  std::optional<std::uint64_t> mailboxSize_;
  // Texts are never moved once stored: a full block stays as it is and a
  // new one is begun, so a growing cache copies nothing and wastes at most
  // the end of its last block.
  std::vector<std::string> blocks_;
  std::vector<Record> records_;       // in the order added
  std::vector<std::uint32_t> byId_;   // while sealed_: the records' positions, sorted by id
  bool sealed_ = true;
};

// The cache key of a check's owner for the cache files.
std::string CacheFileKey(const CacheOwner& owner);
