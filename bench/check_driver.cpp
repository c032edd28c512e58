// bench_check_driver [PROFILE]: the --check command in a program that does not
// load Qt, to measure the check apart from the screen's libraries.
#include "app/check_command.h"

int main(int argc, char** argv) { return RunCheckCommand(argc > 1 ? argv[1] : nullptr); }
