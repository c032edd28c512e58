/*
 * Builds the notification for new mail from the entry table and the indices of the new messages.
 * The entries are only read and stay in the table.
 */
#include "mailcheck/arrival_notice.h"

#include <algorithm>
#include <string>

#include "platform/core/text/byte_strings.h"
#include "resources/texts.h"

DesktopNotification ArrivalNotice(const MailEntryTable& entries, const std::vector<int>& newIndices,
                                  int newCount) {
  DesktopNotification notice;
  char summary[64];
  wsprintf(summary, texts::notice::kSummary, newCount);
  notice.summary = summary;
  notice.category = "email.arrived";
  notice.actionLabel = texts::notice::kOpenList;
  // With eight new messages this starts at 3 and names the last five; with three it starts at 0.
  const std::size_t first = newIndices.size() - std::min(newIndices.size(), kNoticeMessages);
  for (std::size_t i = first; i < newIndices.size(); ++i) {
    const std::size_t index = std::size_t(newIndices[i]);
    if (index >= entries.size() || !entries[index]) continue;
    const MailEntry& entry = *entries[index];
    // The address steps in only for a missing name; an empty name gives the placeholder below.
    const std::string& sender = entry.name ? *entry.name : entry.address ? *entry.address : std::string();
    if (!notice.body.empty()) notice.body += '\n';
    notice.body += sender.empty() ? texts::kListNoName : sender;
    notice.body += ": ";
    notice.body += entry.subject ? *entry.subject : texts::kListNoSubject;
  }
  return notice;
}
