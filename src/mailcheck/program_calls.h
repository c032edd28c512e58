// What the mail check asks of the program around it: the password dialog,
// the list window, and the notifier's caption and icon. The program installs
// its own at start-up and tests install recording ones; until then the check
// runs without them, as the --check mode does.
#pragma once

#include "platform/core/types.h"

struct MailCheck;

struct ProgramCalls {
  // The password dialog over `window`; non-zero when the user accepted it.
  int (*askPassword)(HWND window);
  // Hands the pending entries to the list window and places it.
  void (*placeList)(MailCheck* check);
  // The caption for the state of the check, into a buffer of 256 bytes.
  void (*expandCaption)(const MailCheck* check, char* caption);
  // Shows the icon of the state, or leaves it to the running animation.
  void (*showStateIcon)(HWND window, const MailCheck* check);
};

// Replaces the calls; every one must be set.
void InstallProgramCalls(const ProgramCalls& calls);
// Back to the calls of a check without a program: Cancel, no list, an empty
// caption, no icon.
void RemoveProgramCalls();

const ProgramCalls& Program();
