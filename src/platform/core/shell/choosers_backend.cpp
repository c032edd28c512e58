/*
 * Keeps the one shell backend pointer, null until SetShellBackend is called.
 */
#include "platform/core/backend/shell_backend.h"

namespace {
ShellBackend* installed = nullptr;
}  // namespace

void SetShellBackend(ShellBackend* backend) { installed = backend; }
ShellBackend* GetShellBackend() { return installed; }
