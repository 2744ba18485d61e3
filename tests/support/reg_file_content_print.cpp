#include "support/reg_file_content_print.h"

#include "platform/text_encoding.h"
#include "support/registry_contract.h"

namespace quillmere::persistence {

void PrintTo(const RegFileContent& content, std::ostream* out) {
    for (const std::wstring& comment : content.comments) *out << "\n  ;" << ToUtf8(comment);
    for (const RegFileKey& key : content.keys) {
        *out << "\n  [" << (key.removed ? "-" : "") << ToUtf8(key.path) << "]";
        for (const RegFileValue& value : key.values) {
            *out << "\n    " << (value.name.empty() ? "@" : "\"" + ToUtf8(value.name) + "\"") << " = ";
            if (value.data) {
                platform::PrintTo(*value.data, out);
            } else {
                *out << "removed";
            }
        }
    }
}

}  // namespace quillmere::persistence
