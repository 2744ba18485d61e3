#pragma once

#include <string>

#include "options/advice.h"
#include "texts/language.h"

namespace quillmere::options {

// One status line about a box or link whose advice on this computer is not neutral; the
// advice is that of what its caption says, ticking the box or following the link:
//   "Для Windows 11 с SSD не рекомендуется: нет точек восстановления"
//   "Для Windows 7 с HDD рекомендуется: режим AHCI быстрее IDE"
//   "Для Windows 10 не рекомендуется: ..."  while the disk's kind is unknown
// Empty for neutral advice. Every such line fits one status line of the main window, whose
// labels start 21 pixels into its 447-pixel client area, in 9-point Arial.
[[nodiscard]] std::wstring AdviceStatusText(const AdviceSubject& subject, const AdviceContext& context,
                                            texts::Language language);

// Whom the advice is for: "Windows 11 с SSD", or "Windows 10" while the disk's kind is unknown.
[[nodiscard]] std::wstring AdviceAudience(const AdviceContext& context, texts::Language language);

}  // namespace quillmere::options
