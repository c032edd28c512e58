// The six dialog templates: frames, controls within their dialogs, and each
// dialog centred on the desktop when it opens.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dialog_fixture.h"
#include "dialog_openings.h"
#include "platform/core/window/controls.h"
#include "platform/core/window/dialog_template.h"
#include "platform/core/window/window_info.h"
#include "resources/texts.h"

namespace {

// Checks the dialog templates twice: as data, against a table of expected captions, sizes and
// control counts, and as open windows, for position and owner. The data tests call
// RegisterDialogTemplates before looking a template up by name and need no window. The placement
// test uses the DialogTest fixture to open each dialog from AllDialogs and measure it from inside
// the script.
struct TemplateCase {
  const char* name;
  const char* caption;
  int cx;
  int cy;
  std::size_t controls;
};

// Sizes are in dialog units, not pixels. The control count is exact, so adding or removing a
// control means changing its row here.
const TemplateCase kTemplates[] = {
    {"CONNECT", texts::dialogs::kPasswordCaption, 155, 66, 6},
    {"SETTING", texts::dialogs::kGeneralCaption, 214, 190, 29},
    {"ARRIVE", texts::dialogs::kArriveCaption, 201, 135, 18},
    {"EMPTY", texts::dialogs::kEmptyCaption, 200, 75, 10},
    {"POPUP", texts::dialogs::kPopupCaption, 288, 179, 39},
    {"ABOUT", texts::dialogs::kAboutCaption, 159, 60, 5},
};

// Edges that merely touch don't count: a control at x 0 with width 10 and one at x 10 stand apart,
// since 10 < 10 is false.
bool Overlap(const DialogItemTemplate& a, const DialogItemTemplate& b) {
  return a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
}
// Button types are numbers within the masked bits, not separate flags, so the masked value has to
// be compared as a whole.
bool IsGroupBox(const DialogItemTemplate& item) {
  return item.className == BUTTON_CLASS && (item.style & BS_TYPEMASK) == BS_GROUPBOX;
}

TEST(DialogTemplates, FramesAndControlsFitTogether) {
  RegisterDialogTemplates();
  for (const TemplateCase& c : kTemplates) {
    SCOPED_TRACE(c.name);
    const DialogTemplate* dialog = FindDialogTemplate(c.name);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->caption, c.caption);
    EXPECT_EQ(dialog->cx, c.cx);
    EXPECT_EQ(dialog->cy, c.cy);
    EXPECT_EQ(dialog->style & (WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    EXPECT_EQ(dialog->fontFace, "system");
    EXPECT_EQ(dialog->fontPointSize, 10);
    ASSERT_EQ(dialog->items.size(), c.controls);

    // Collects the ids of one dialog; insert reports false for a repeat. ID_NONE may occur many
    // times, so it is never inserted.
    std::set<int> ids;
    int defaultButtons = 0;
    for (const DialogItemTemplate& item : dialog->items) {
      SCOPED_TRACE(item.text);
      EXPECT_GE(item.x, 0);
      EXPECT_GE(item.y, 0);
      EXPECT_LE(item.x + item.cx, dialog->cx);
      EXPECT_LE(item.y + item.cy, dialog->cy);
      EXPECT_TRUE(item.id == ID_NONE || ids.insert(item.id).second) << "id " << item.id << " twice";
      if (item.className == BUTTON_CLASS && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        ++defaultButtons;
        EXPECT_EQ(item.id, IDOK);
      }
      if (item.className == EDIT_CLASS) {
        EXPECT_EQ(item.style & (WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL),
                  WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL);
        EXPECT_EQ(item.style & ES_LOWERCASE, 0u) << "file names keep their case";
      }
    }
    EXPECT_EQ(defaultButtons, 1);
    // Only group boxes frame other controls; everything else stands apart.
    for (std::size_t i = 0; i < dialog->items.size(); ++i) {
      // Starting at i + 1 compares each pair once and never a control with itself.
      for (std::size_t j = i + 1; j < dialog->items.size(); ++j) {
        const auto& a = dialog->items[i];
        const auto& b = dialog->items[j];
        if (IsGroupBox(a) || IsGroupBox(b)) continue;
        EXPECT_FALSE(Overlap(a, b)) << "'" << a.text << "' (" << a.id << ") and '" << b.text
                                    << "' (" << b.id << ")";
      }
    }
  }
}

TEST(DialogTemplates, PasswordFieldHidesItsText) {
  RegisterDialogTemplates();
  const DialogTemplate* dialog = FindDialogTemplate("CONNECT");
  ASSERT_NE(dialog, nullptr);
  for (const DialogItemTemplate& item : dialog->items) {
    // Passes for every other control, so only the password field has to carry ES_PASSWORD.
    EXPECT_TRUE(item.id != IDC_PASSWORD || (item.style & ES_PASSWORD) != 0);
  }
}

class DialogPlacementTest : public DialogTest {};

TEST_F(DialogPlacementTest, EveryDialogOpensCentredOnTheDesktop) {
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  for (const DialogOpening& o : AllDialogs(owner_)) {
    SCOPED_TRACE(o.name);
    Run(o.name, o.open, [&](ScriptedDialog& d) {
      RECT r;
      GetWindowRect(d.Handle(), &r);
      const int width = r.right - r.left;
      const int height = r.bottom - r.top;
      // Takes desktop.right as the desktop's width, which holds while its left edge is 0. The
      // shift rounds down: a width of 301 on a 640 desktop gives 339 >> 1 = 169.
      EXPECT_EQ(r.left, (desktop.right - width) >> 1);
      EXPECT_EQ(r.top, (desktop.bottom - height) >> 1);
      WindowInfo info;
      ASSERT_TRUE(GetWindowInfo(d.Handle(), &info));
      EXPECT_EQ(info.owner, owner_);
      // Closes the dialog so that the loop can go on to the next one.
      d.PressEscape();
    });
  }
}

}  // namespace
