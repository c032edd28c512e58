// The desktop notification of a check that found new mail ([Arrive] Notify).
#pragma once

#include <vector>

#include "mailcheck/mail_entry.h"
#include "platform/core/window/messages.h"
#include "platform/core/shell/notify.h"

// To the list window, from the notification's default action: the list to the front.
constexpr UINT LM_OPEN = WM_USER + 1;

// At most this many new messages are named in the body.
constexpr std::size_t kNoticeMessages = 5;

// Summary "新着メール n通" for `newCount`; one line "sender: subject" for each
// of the last kNoticeMessages of `newIndices` that has an entry.
DesktopNotification ArrivalNotice(const MailEntryTable& entries, const std::vector<int>& newIndices,
                                  int newCount);
