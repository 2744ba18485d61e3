#pragma once

#include <string>
#include <vector>

#include "platform/toolkit/control.h"

namespace quillmere::toolkit {

// A multi-line text box; the program keeps its memos hidden and uses them as line lists.
class Memo : public Control {
public:
    Memo(Form& owner, std::wstring name);

    const std::vector<std::wstring>& Lines() const { return lines_; }
    void SetLines(std::vector<std::wstring> lines);
    void Clear() { SetLines({}); }
    void Add(std::wstring line);
    // The lines joined by CR LF, each line ended, as a memo's text is saved.
    std::wstring Text() const;
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

private:
    std::vector<std::wstring> lines_;
    bool readOnly_ = true;
};

}  // namespace quillmere::toolkit
