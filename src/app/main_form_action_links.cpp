#include "app/main_form.h"

#include "ui/author_web_site.h"

namespace quillmere::app {

void TForm1::BindActionLinks() {
    BrowseURL1.url = ui::kAuthorWebSite;
    // The hidden button exists only to carry the action, and shows its caption as a
    // linked button does.
    Button3.SetCaption(BrowseURL1.caption);
    Button3.onClick = [this] { BrowseURL1.Execute(services_.shell); };
    // Label10 and Label12 are special-action links of the change tracking.
    Label1.onClick = [this] { Label1Click(); };
    Label2.onClick = [this] { Label2Click(); };
    Label4.onClick = [this] { Label4Click(); };
    Label5.onClick = [this] { Label5Click(); };
}

void TForm1::Label1Click() { Button3.Click(); }

void TForm1::Label2Click() { Button3.Click(); }

void TForm1::Label4Click() { ui::StartDefragmenter(services_.shell); }

void TForm1::Label5Click() { ui::ShowSystemDriveProperties(services_.shell); }

}  // namespace quillmere::app
