#include "app/main_form.h"

namespace quillmere::app {

void TForm1::BindStatusLines() {}

}  // namespace quillmere::app
