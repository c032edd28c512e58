// The check record the list window belongs to, kept from its creation.
#pragma once

struct MailCheck;

namespace listwnd {

extern MailCheck* ListCheck;

}  // namespace listwnd
