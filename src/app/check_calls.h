// The program's answers to what the mail check asks of it.
#pragma once

// Installs the password dialog, the list window's placing and the notifier's
// caption and icon as the check's program calls.
void InstallCheckCalls();
