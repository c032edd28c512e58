/*
 * Finds the run of siblings around a control that WS_GROUP marks off; an unknown control or parent
 * gives an empty list.
 */
#include <algorithm>

#include "platform/core/window/window.h"
#include "platform/core/window/internal/window_object.h"

std::vector<HWND> ControlGroupOf(HWND control) {
  const WindowObject* w = Find(control);
  const WindowObject* parent = w ? Find(w->parent) : nullptr;
  if (!parent) return {};
  const std::vector<HWND>& siblings = parent->children;
  const auto at = std::find(siblings.begin(), siblings.end(), control);
  if (at == siblings.end()) return {};
  auto first = at;
  while (first != siblings.begin() && !((*first)->style & WS_GROUP)) --first;
  // Starts past the control, whose own WS_GROUP opens the run: with A and D marked in A B C D, B
  // gives A B C.
  auto last = at + 1;
  while (last != siblings.end() && !((*last)->style & WS_GROUP)) ++last;
  return {first, last};
}
