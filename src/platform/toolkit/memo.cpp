#include "platform/toolkit/memo.h"

namespace quillmere::toolkit {

Memo::Memo(Form& owner, std::wstring name) : Control(owner, std::move(name), ControlKind::Memo) {}

void Memo::SetLines(std::vector<std::wstring> lines) {
    lines_ = std::move(lines);
    Notify(Change::Lines);
}

void Memo::Add(std::wstring line) {
    lines_.push_back(std::move(line));
    Notify(Change::Lines);
}

std::wstring Memo::Text() const {
    std::wstring text;
    for (const auto& line : lines_) {
        text += line;
        text += L"\r\n";
    }
    return text;
}

}  // namespace quillmere::toolkit
