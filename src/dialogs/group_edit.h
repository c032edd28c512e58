// The private copy of a settings group that a dialog edits: taken from the
// group handed to WM_INITDIALOG, written back over it when OK accepts.
#pragma once

#include "platform/core/window/dialog.h"

template <class Group>
struct GroupEdit {
  Group* group = nullptr;
  Group copy{};

  void Take(LPARAM param) {
    group = reinterpret_cast<Group*>(param);
    copy = *group;
  }
  void CommitAndClose(HWND dialog) {
    *group = copy;
    EndDialog(dialog, 1);
  }
};

// Runs the dialog of `templateName` on the group.
template <class Group>
int EditGroup(const char* templateName, HWND owner, DLGPROC proc, Group& group) {
  return DialogBoxParam(nullptr, templateName, owner, proc, reinterpret_cast<LPARAM>(&group));
}
