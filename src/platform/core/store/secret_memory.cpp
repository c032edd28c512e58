/*
 * Denies core files and dumpability to the process, trying both even if one fails.
 */
#include "platform/core/store/secret_memory.h"

#include <sys/prctl.h>
#include <sys/resource.h>

bool KeepSecretsOutOfCoreFiles() {
  const rlimit noCore{0, 0};
  const bool limited = setrlimit(RLIMIT_CORE, &noCore) == 0;
  return prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && limited;
}
