// bench_check_driver [PROFILE]: the --check command in a program of its own,
// for measuring it where the zupo program is not built.
#include "mailcheck/check_command.h"

int main(int argc, char** argv) { return RunCheckCommand(argc > 1 ? argv[1] : nullptr); }
