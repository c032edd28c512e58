#include "mailcheck/stat_count.h"

#include <climits>
#include <cstring>

int StatMessageCount(const char* reply) {
  if (std::strlen(reply) < 4) return 0;
  long long count = 0;
  for (const char* at = reply + 4; *at >= '0' && *at <= '9'; ++at) {
    count = count * 10 + (*at - '0');
    if (count > INT_MAX) return INT_MAX;
  }
  return int(count);
}
