// Message boxes on the screen: real modal boxes with their icon and buttons,
// their text always plain. The answer goes back with AnswerMessageBox.
#pragma once

#include <QMessageBox>

#include <map>
#include <memory>

#include "platform/core/backend/backend.h"

class MessageBoxes {
 public:
  void Open(int box, const MessageBoxRequest& request);
  void Close(int box);
  // To the front with the keyboard.
  void Activate(int box);

 private:
  std::map<int, std::unique_ptr<QMessageBox>> open_;
};
