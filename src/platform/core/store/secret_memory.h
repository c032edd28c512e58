// Keeping the secrets a process holds (the POP3 password) out of core files
// and out of reach of other processes of the same user.
#pragma once

// Makes the process non-dumpable (no core file, no ptrace attach, /proc/PID/mem
// closed to the user's other processes) and sets its core-file limit to 0.
// Lasts for the rest of the process; true when both took effect.
bool KeepSecretsOutOfCoreFiles();
