// What an edit control lets the user type: text that Shift-JIS can hold,
// within the control's byte limit, in the letter case its style asks for.
#pragma once

#include <QValidator>

#include "platform/core/types.h"

class SjisValidator : public QValidator {
 public:
  SjisValidator(HWND edit, QObject* parent);
  State validate(QString& text, int& position) const override;

 private:
  HWND edit_;
};
