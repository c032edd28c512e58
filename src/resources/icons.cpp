// The built-in icons, drawn by tools/icons/draw_icons.py.
#include "resources/icons.h"

#include "platform/core/gdi/icon.h"

namespace {
#include "resources/icons/app_icon.xpm"
#include "resources/icons/post_101.xpm"
#include "resources/icons/post_112.xpm"
#include "resources/icons/post_113.xpm"
#include "resources/icons/post_116.xpm"
#include "resources/icons/post_117.xpm"
#include "resources/icons/post_121.xpm"
#include "resources/icons/post_122.xpm"
#include "resources/icons/post_123.xpm"
#include "resources/icons/post_126.xpm"
#include "resources/icons/post_127.xpm"

struct NumberedIcon {
  unsigned id;
  const char* const* xpm;
};

// 121 upright, 122 and 123 lowered, 126 and 127 raised (the arrival bounce);
// 112 and 113 leant left, 116 and 117 right (the empty-box rocking); 101 the
// broad box with a letter in its slot.
constexpr NumberedIcon kPostBoxes[] = {
    {101, post_101_xpm}, {112, post_112_xpm}, {113, post_113_xpm}, {116, post_116_xpm},
    {117, post_117_xpm}, {121, post_121_xpm}, {122, post_122_xpm}, {123, post_123_xpm},
    {126, post_126_xpm}, {127, post_127_xpm},
};

}  // namespace

void RegisterProgramIcons() {
  RegisterIconResource("APP_ICON", app_icon_xpm);
  for (const NumberedIcon& icon : kPostBoxes) RegisterIconResource(MAKEINTRESOURCE(icon.id), icon.xpm);
}
