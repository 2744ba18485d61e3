#include "ui/hint_texts.h"

#include "options/option_session.h"

namespace quillmere::ui {

using options::OptionId;

const std::array<ActionLinkHint, 4>& ActionLinkHints() {
    static const std::array<ActionLinkHint, 4> hints = {{
        {WindowRole::DefragmenterLink, 0, L"Для SSD дефрагментация не нужна.",
         L"Отключите автоматическую дефрагментацию диска."},
        {WindowRole::DrivePropertiesLink, 0, L"Для SSD индексирование рекомендуется отключить.",
         L"Примените изменение к диску и ко всем папкам и файлам."},
        {WindowRole::PageFileLink, 0, L"Отключает файл подкачки и удаляет его после перезагрузки.",
         L"Необходимо иметь большое количество оперативной памяти."},
        {WindowRole::AhciLink, 0, L"Активирует режим AHCI в реестре операционной системы.",
         L"Для дальнейших действий читайте файл справки."},
    }};
    return hints;
}

const std::array<Line3Hint, 4>& Line3Hints() {
    static const std::array<Line3Hint, 4> hints = {{
        {WindowRole::VersionLine, L"Переход на сайт автора программы."},
        {WindowRole::DescriptionLine, L"Переход на сайт автора программы."},
        {WindowRole::SaveLink, L"Сохранение текущего состояния опций."},
        {WindowRole::LoadLink, L"Загрузка сохранённого состояния опций."},
    }};
    return hints;
}

const ActionLinkHint* FindActionLinkHint(WindowRole link) {
    for (const ActionLinkHint& hint : ActionLinkHints()) {
        if (hint.link == link) return &hint;
    }
    return nullptr;
}

const Line3Hint* FindLine3Hint(WindowRole link) {
    for (const Line3Hint& hint : Line3Hints()) {
        if (hint.link == link) return &hint;
    }
    return nullptr;
}

HintLines OptionHintLines(OptionId option, const options::SystemFacts& facts) {
    const options::OptionInfo& info = options::Option(option);
    HintLines lines{info.hint.line1, info.hint.line2, info.hint.line3};
    // Its box cannot switch it off, so its hint says whether there is anything to switch on.
    if (info.onlySwitchedOn) lines.line2 = options::TickHeldOn(facts, option) ? kTrimOnLine2 : kTrimOffLine2;
    if (info.valueMayBeMissing && !facts.valuesPresent.Contains(option)) lines.line3 = kValueMissingLine3;
    return lines;
}

}  // namespace quillmere::ui
