// The steps of making the list font, in the order window creation needs them.
#pragma once

#include "platform/core/types.h"

namespace listwnd {

void MakeListFont();                    // deletes the old ListFont, creates the new one
void MeasureListFont(HWND listWindow);  // ListMetrics of ListFont on the window
void UseListFont(HWND listWindow);      // the list box takes the font and item height

}  // namespace listwnd
