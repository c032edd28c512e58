// The pop-up settings dialog, driven by a scripted user.
#include <gtest/gtest.h>

#include <string>

#include "dialog_fixture.h"
#include "dialogs/popup_dialog.h"
#include "resources/texts.h"

namespace {

// Drives the pop-up settings dialog with a script and compares the stored settings with what the
// script typed, clicked or picked. A test first prepares the settings record and queues answers
// for the font and colour choosers in Shell(), then calls RunPopup, whose script acts while the
// dialog is open. Checks on dialog controls sit inside the script, and checks on stored values
// follow the run. Popup() refers to the global settings, so values stored by one run are still
// there for the next unless the test reloads or overwrites them.
class PopupDialogTest : public DialogTest {
 protected:
  PopupSettings& Popup() { return Settings.Arrive.PopupWindow; }
  Outcome RunPopup(const std::function<void(ScriptedDialog&)>& action) {
    return Run("POPUP", [this] { return PopupDialog(owner_, Popup()); }, action);
  }
};

TEST_F(PopupDialogTest, OpenTimeAboveAnHourKeepsTheDialogOpen) {
  struct Case {
    const char* typed;
    bool accepted;
    // Compared only for accepted rows; a refused row is compared with the copy taken before the
    // dialog opened.
    WORD stored;
  };
  // 3600 is the last value accepted and 3601 the first refused. 65535 still fits a WORD, so its
  // refusal comes from the limit and not from overflow. Empty text counts as 0.
  const Case cases[] = {
      {"3600", true, 3600}, {"0", true, 0}, {"", true, 0},
      {"3601", false, 0}, {"65535", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // An accepted case leaves RGB(10, 20, 30) in the global record. If a refused case started from
    // that colour, a colour wrongly stored by its OK would go unnoticed in the comparison with
    // `before`.
    ReadSettings();
    const PopupSettings before = Popup();
    const std::size_t boxesBefore = Boxes().size();
    Shell().AnswerColor(RGB(10, 20, 30));
    const Outcome outcome = RunPopup([&](ScriptedDialog& d) {
      d.Click(IDC_WINDOWCOLOR);
      d.Type(IDC_OPENTIME, c.typed);
      d.Click(IDOK);
      // An accepted OK has closed the dialog, so the field can be read only after a refusal, when
      // the typed text must still be there to correct.
      if (d.IsOpen()) {
        EXPECT_EQ(d.Text(IDC_OPENTIME), c.typed);
      }
    });
    if (c.accepted) {
      EXPECT_EQ(outcome.result, 1);
      EXPECT_EQ(Popup().OpenTime, c.stored);
      EXPECT_EQ(Popup().WindowColor, RGB(10, 20, 30));
    } else {
      EXPECT_TRUE(outcome.leftOpen);
      // Comparing the whole record also covers the colour picked before the refused OK: a refusal
      // stores none of the dialog's values.
      EXPECT_TRUE(SameBytes(Popup(), before));
      ExpectOneWarning(boxesBefore, texts::dialogs::kWarnOpenTime);
    }
  }
}

TEST_F(PopupDialogTest, RadioGroupsShowAndStoreTheirValues) {
  struct Case {
    const char* name;
    WORD locate, base, size;                  // in the settings
    int locateShown, baseShown, sizeShown;    // checked when the dialog opens
    int clicks[3];                            // 0: none
    WORD locateStored, baseStored, sizeStored;
  };
  // Values outside a group's range are shown as a valid choice, and OK writes that choice back:
  // locate 0 becomes 2, base 5 becomes 4 and size 0 becomes 3.
  const Case cases[] = {
      {"defaults", 1, 1, 3, IDC_FIXED_POSITION, IDC_BASE_TOPLEFT, IDC_FIT_LIST, {0, 0, 0}, 1, 1, 3},
      {"out of range values", 0, 5, 0, IDC_LAST_POSITION, IDC_BASE_BOTTOMRIGHT, IDC_FIT_LIST,
       {0, 0, 0}, 2, 4, 3},
      {"second and third values", 2, 3, 2, IDC_LAST_POSITION, IDC_BASE_BOTTOMLEFT, IDC_LAST_SIZE,
       {0, 0, 0}, 2, 3, 2},
      {"clicked", 2, 4, 3, IDC_LAST_POSITION, IDC_BASE_BOTTOMRIGHT, IDC_FIT_LIST,
       {IDC_FIXED_POSITION, IDC_BASE_TOPRIGHT, IDC_FIXED_SIZE}, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets all three fields the test compares, so it doesn't depend on what the previous
    // case stored.
    Popup().LocateMode = c.locate;
    Popup().BasePosition = c.base;
    Popup().SizeMode = c.size;
    const Outcome outcome = RunPopup([&](ScriptedDialog& d) {
      EXPECT_TRUE(d.IsChecked(c.locateShown));
      EXPECT_TRUE(d.IsChecked(c.baseShown));
      EXPECT_TRUE(d.IsChecked(c.sizeShown));
      int checked = 0;
      // Walks the ids as one consecutive run, which must take in the radio buttons of all three
      // groups. A total of 3, with the three expected buttons checked above, leaves no second
      // button checked in any group.
      for (int id = IDC_FIXED_POSITION; id <= IDC_BASE_BOTTOMRIGHT; ++id) checked += d.IsChecked(id);
      EXPECT_EQ(checked, 3);  // one per group
      for (int id : c.clicks) {
        if (id != 0) d.Click(id);
      }
      d.PressEnter();
    });
    EXPECT_EQ(outcome.result, 1);
    EXPECT_EQ(Popup().LocateMode, c.locateStored);
    EXPECT_EQ(Popup().BasePosition, c.baseStored);
    EXPECT_EQ(Popup().SizeMode, c.sizeStored);
  }
}

TEST_F(PopupDialogTest, NumbersFlagsAndFormatAreStoredAsTyped) {
  const Outcome outcome = RunPopup([](ScriptedDialog& d) {
    EXPECT_EQ(d.FocusId(), IDC_OFFSET_X);
    EXPECT_FALSE(IsWindowVisible(d.Control(IDC_LOCATE_GROUP)));
    EXPECT_FALSE(IsWindowVisible(d.Control(IDC_SIZE_GROUP)));
    EXPECT_TRUE(IsWindowVisible(d.Control(IDC_FIT_LIST)));
    EXPECT_EQ(d.Text(IDC_OPENTIME), "10");
    d.Type(IDC_OFFSET_X, "-20");
    d.Type(IDC_OFFSET_Y, "32768");  // not a signed 16-bit number: 0
    d.Type(IDC_WIDTH, "0");
    d.Type(IDC_HEIGHT, "480");
    // A click flips a check box. The expected results therefore also fix the starting values: the
    // three boxes that end at 0 began checked, and the two scroll bar boxes began clear.
    d.Click(IDC_CLOSENOMSG);
    d.Click(IDC_CLOSEBUTTON);
    d.Click(IDC_VSCROLLBAR);
    d.Click(IDC_HSCROLLBAR);
    d.Click(IDC_DONTMOVEOFF);
    d.Type(IDC_FORMAT, "%s%|%n");
    d.PressEnter();
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_EQ(Popup().X, -20);
  EXPECT_EQ(Popup().Y, 0);
  EXPECT_EQ(Popup().Width, 0);
  EXPECT_EQ(Popup().Height, 480);
  EXPECT_EQ(Popup().CloseNoMsg, 0);
  EXPECT_EQ(Popup().CloseButton, 0);
  EXPECT_EQ(Popup().VScrollBar, 1);
  EXPECT_EQ(Popup().HScrollBar, 1);
  EXPECT_EQ(Popup().DontMoveOff, 0);
  EXPECT_STREQ(Popup().Format, "%s%|%n");
  // The script never opens the font chooser, so OK must leave the font settings as they were.
  EXPECT_STREQ(Popup().FontFace, "FixedSys");
  EXPECT_EQ(Popup().FontSize, 16);
}

// Picks stay with the dialog until OK, so Escape after three of them must leave every byte of the
// record unchanged.
TEST_F(PopupDialogTest, ChosenFontAndColoursAreDroppedOnCancel) {
  const PopupSettings before = Popup();
  Shell().AnswerFont("IPAGothic", -12);
  Shell().AnswerColor(RGB(255, 0, 0));
  Shell().AnswerColor(RGB(0, 0, 255));
  const Outcome outcome = RunPopup([](ScriptedDialog& d) {
    d.Click(IDC_FONT);
    d.Click(IDC_LISTFOREGROUND);
    d.Click(IDC_LISTBACKGROUND);
    d.PressEscape();
  });
  EXPECT_EQ(outcome.result, 0);
  EXPECT_TRUE(SameBytes(Popup(), before));
}

TEST_F(PopupDialogTest, FontChosenBeforeARejectedOkIsStoredByTheNextOk) {
  Shell().AnswerFont("IPAGothic", -12);
  const Outcome outcome = RunPopup([](ScriptedDialog& d) {
    d.Click(IDC_FONT);
    d.Type(IDC_OPENTIME, "5000");
    d.Click(IDOK);
    // Inside the lambda a failed ASSERT leaves only the script; the checks after RunPopup still
    // run.
    ASSERT_TRUE(d.IsOpen());
    d.Type(IDC_OPENTIME, "20");
    d.Click(IDOK);
  });
  EXPECT_EQ(outcome.result, 1);
  EXPECT_STREQ(Popup().FontFace, "IPAGothic");
  EXPECT_EQ(Popup().FontSize, -12);
  EXPECT_EQ(Popup().OpenTime, 20);
}

// Each chooser opens with the dialog's current value: the setting at first, then the latest pick.
// Cancelled requests leave that value alone.
TEST_F(PopupDialogTest, ChoosersStartFromTheSettingsAndTheLastPick) {
  Popup().FontSize = 14;
  Popup().WindowColor = RGB(1, 1, 1);
  Popup().ListForeground = RGB(2, 2, 2);
  Popup().ListBackground = RGB(3, 3, 3);
  // Answers are used in click order. The first font request is cancelled and the second picks -11,
  // so the third must start from -11. Clicks beyond the queued answers change nothing, as the
  // final values show.
  Shell().AnswerFont(std::nullopt);
  Shell().AnswerFont("IPAGothic", -11);
  Shell().AnswerColor(RGB(9, 9, 9));  // the window colour
  Shell().AnswerColor(std::nullopt);  // the window colour again: cancelled
  RunPopup([](ScriptedDialog& d) {
    d.Click(IDC_FONT);
    d.Click(IDC_FONT);
    d.Click(IDC_FONT);
    d.Click(IDC_WINDOWCOLOR);
    d.Click(IDC_WINDOWCOLOR);
    d.Click(IDC_WINDOWCOLOR);
    d.Click(IDC_LISTFOREGROUND);
    d.Click(IDC_LISTBACKGROUND);
    d.PressEnter();
  });
  const auto& fonts = Shell().fontRequests();
  ASSERT_EQ(fonts.size(), 3u);
  EXPECT_STREQ(fonts[0].initial.lfFaceName, "FixedSys");
  EXPECT_EQ(fonts[0].initial.lfHeight, 14);
  EXPECT_STREQ(fonts[1].initial.lfFaceName, "FixedSys");  // a cancel changes nothing
  EXPECT_STREQ(fonts[2].initial.lfFaceName, "IPAGothic");
  EXPECT_EQ(fonts[2].initial.lfHeight, -11);
  for (const FontChooserRequest& request : fonts) {
    EXPECT_TRUE(request.fixedPitchOnly());
    EXPECT_EQ(request.flags, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FIXEDPITCHONLY);
  }

  const auto& colors = Shell().colorRequests();
  ASSERT_EQ(colors.size(), 5u);
  // In click order: the window colour starts at its setting, then at the picked 9, 9, 9 twice,
  // because the second request was cancelled. The two list colours start from their own settings,
  // untouched by the window colour's pick.
  const COLORREF expectedStart[] = {RGB(1, 1, 1), RGB(9, 9, 9), RGB(9, 9, 9), RGB(2, 2, 2),
                                    RGB(3, 3, 3)};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    EXPECT_EQ(colors[i].initial, expectedStart[i]) << i;
    EXPECT_FALSE(colors[i].fullOpenAllowed());
    for (COLORREF custom : colors[i].custom) EXPECT_EQ(custom, RGB(0, 0, 0));
  }
  EXPECT_EQ(Popup().WindowColor, RGB(9, 9, 9));
  EXPECT_EQ(Popup().ListForeground, RGB(2, 2, 2));
  EXPECT_EQ(Popup().FontSize, -11);
}

TEST_F(PopupDialogTest, LongFaceNameIsCutToThirtyOneBytesWithoutSplittingACharacter) {
  // 30 ASCII bytes, then a two-byte character across the 31-byte limit.
  const std::string face = std::string(30, 'F') + "\x83o" + "tail";
  // The settings field has room for more than the 31 bytes and terminator of lfFaceName, so the
  // long name reaches the dialog whole and is cut there.
  lstrcpyn(Popup().FontFace, face.c_str(), kSettingsTextSize);
  RunPopup([](ScriptedDialog& d) {
    d.Click(IDC_FONT);
    d.PressEnter();
  });
  ASSERT_EQ(Shell().fontRequests().size(), 1u);
  EXPECT_EQ(std::string(Shell().fontRequests()[0].initial.lfFaceName), std::string(30, 'F'));
  // No font answer is queued, yet OK stores the shortened name. Byte 31 would be the lone first
  // half of the two-byte character, so the cut falls back to 30.
  EXPECT_EQ(std::string(Popup().FontFace), std::string(30, 'F'));
}

}  // namespace
