#pragma once

#include <string>
#include <string_view>

#include "platform/system_disk.h"
#include "texts/language.h"

namespace quillmere::ui {

// Status line 1's default text: the version text ("Quillmere 1.0.0"), a middle dot, then
// what the system disk is:
//   no seek penalty, TRIM on          "системный диск: SSD, TRIM поддерживается"
//   no seek penalty, TRIM off/unknown "системный диск: SSD"
//   seek penalty (TRIM not read)      "системный диск: HDD (настройки рассчитаны на SSD)"
//   seek penalty unknown              "тип системного диска не определён"
// An SSD without a TRIM answer gets no TRIM remark at all: a "no" from the device says
// nothing about the system's own Trim setting, which is the Trim box's business.
[[nodiscard]] std::wstring SystemDiskLine(std::wstring_view versionText, const platform::SystemDiskKind& disk,
                                          texts::Language language);

}  // namespace quillmere::ui
