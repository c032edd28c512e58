// The list's line format: the line width and the drawing of one line on the
// recording device context, for any format, texts, widths and cell size. No
// crash, no overflow, and no text longer than the 255 bytes a line may show.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "listwnd/draw_list_item.h"
#include "listwnd/line_format.h"
#include "listwnd/list_window.h"
#include "mailcheck/mail_check.h"
#include "mailcheck/mail_entry.h"
#include "platform/core/gdi/device_context.h"
#include "platform/headless/paint_recorder.h"
#include "settings/settings_record.h"

namespace {

constexpr int kLongestField = 400;
constexpr int kLargestWidth = 1 << 20;

std::optional<std::string> Field(FuzzedDataProvider& input) {
  if (input.ConsumeBool()) return std::nullopt;
  return std::string(input.ConsumeRandomLengthString(kLongestField).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PaintRecorder& recorder = InstallPaintRecorder();
  FuzzedDataProvider input(data, size);

  MailCheck check;
  check.nameWidth = input.ConsumeIntegralInRange<int>(0, kLargestWidth);
  check.addressWidth = input.ConsumeIntegralInRange<int>(0, kLargestWidth);
  check.subjectWidth = input.ConsumeIntegralInRange<int>(0, kLargestWidth);
  MailEntry entry;
  entry.index = input.ConsumeIntegralInRange<int>(0, 1 << 17);
  entry.name = Field(input);
  entry.address = Field(input);
  entry.subject = Field(input);
  entry.nameWidth = check.nameWidth;
  entry.addressWidth = check.addressWidth;
  entry.subjectWidth = check.subjectWidth;
  ListMetrics.tmAveCharWidth = input.ConsumeIntegralInRange<int>(1, 64);
  const std::string format = input.ConsumeRemainingBytesAsString();
  std::memset(Settings.Arrive.PopupWindow.Format, 0, sizeof Settings.Arrive.PopupWindow.Format);
  std::memcpy(Settings.Arrive.PopupWindow.Format, format.data(),
              std::min(format.size(), sizeof Settings.Arrive.PopupWindow.Format - 1));

  FUZZ_CHECK(FormatLineWidth(&check) >= 1);

  DRAWITEMSTRUCT item;
  item.hDC = OpenDeviceContext(nullptr);
  item.rcItem = RECT{2, 16, 640, 32};
  DrawListLine(item, entry);
  CloseDeviceContext(item.hDC);
  for (const RecordedText& text : recorder.Of(nullptr).texts) FUZZ_CHECK(text.bytes.size() <= 255);
  recorder.Clear();
  return 0;
}
