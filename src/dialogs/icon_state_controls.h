// The caption, icon file, animation flag and speed that the arrival and the
// empty-mailbox dialogs both edit, for either settings group.
#pragma once

#include "dialogs/animation_check.h"
#include "dialogs/dialog_controls.h"
#include "platform/core/window/dialog.h"

struct IconStateControls {
  int caption;
  int iconFile;
  int animation;
  int speed;
};

template <class Group>
void ShowIconState(HWND dialog, const IconStateControls& ids, const Group& group) {
  SetDlgItemText(dialog, ids.caption, group.Caption);
  SetDlgItemText(dialog, ids.iconFile, group.IconFile);
  ShowFlag(dialog, ids.animation, group.Animation);
  ShowUnsigned(dialog, ids.speed, group.Speed);
}

template <class Group>
void ReadIconState(HWND dialog, const IconStateControls& ids, Group& group) {
  ReadText(dialog, ids.caption, group.Caption);
  ReadText(dialog, ids.iconFile, group.IconFile);
  group.Animation = ReadFlag(dialog, ids.animation);
  group.Speed = ReadUnsigned(dialog, ids.speed);
}

// False, after the warning, when the animation settings are not usable.
template <class Group>
bool AcceptIconState(HWND dialog, const Group& group) {
  const char* warning = AnimationWarning(group.Animation, group.Speed, group.IconFile);
  if (warning != nullptr) ShowWarning(dialog, warning);
  return warning == nullptr;
}
