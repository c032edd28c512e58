/*
 * Shows a message box through the backend and holds the caller in a nested modal loop until it is
 * answered. MessageBox and AnswerMessageBox meet in a slot found by box number: the answer travels
 * through the queue as a closure, and the loop's condition then sees it.
 */
#include <algorithm>

#include "platform/core/window/messagebox.h"
#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

namespace {

// An answer the box's buttons cannot give becomes its cancelling one.
int Sanitized(UINT style, int answer) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return answer == IDOK ? IDOK : IDCANCEL;
    case MB_YESNO: return answer == IDYES ? IDYES : IDNO;
    default: return IDOK;
  }
}

MessageBoxSlot* FindSlot(int box) {
  auto& slots = Layer().messageBoxes;
  auto found = std::find_if(slots.begin(), slots.end(), [box](const MessageBoxSlot& s) { return s.box == box; });
  return found == slots.end() ? nullptr : &*found;
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  WindowLayer& layer = Layer();
  const int box = ++layer.nextMessageBox;
  layer.messageBoxes.push_back({box, false, 0});
  const HWND ownerWindow = TopLevelOf(owner);
  // Only an owner that was enabled is disabled and later restored, so a nested box leaves it
  // disabled for the outer one.
  const bool disabledOwner = ownerWindow && IsWindowEnabled(ownerWindow);
  if (disabledOwner) EnableWindow(ownerWindow, FALSE);

  MessageBoxRequest request;
  request.owner = owner;
  request.text = text ? text : "";
  request.caption = caption ? caption : "";
  request.style = style;
  Backend().OpenMessageBox(box, request);
  RunModalLoop({nullptr, box}, [box] { return FindSlot(box)->answered; });
  const MessageBoxSlot slot = *FindSlot(box);
  std::erase_if(layer.messageBoxes, [box](const MessageBoxSlot& s) { return s.box == box; });
  Backend().CloseMessageBox(box);
  // The owner may have been destroyed while the loop ran.
  if (disabledOwner && Find(ownerWindow)) EnableWindow(ownerWindow, TRUE);
  // A quit can end the loop unanswered; IDCANCEL then becomes IDNO for MB_YESNO and IDOK for
  // MB_OK.
  return Sanitized(style, slot.answered ? slot.result : IDCANCEL);
}

void AnswerMessageBox(int box, int result) {
  QueueInput([box, result] {
    if (MessageBoxSlot* slot = FindSlot(box)) {
      slot->answered = true;
      slot->result = result;
    }
  });
}
