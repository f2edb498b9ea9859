/*
 * Writes the edited site addresses; only a failed write is reported, in a warning box naming the
 * file and the system's reason.
 */
#include "shell/ui/address_file_save.h"

#include "downloads/site_addresses.h"
#include "shell/ui/message_box.h"
#include "shell/ui/window_utilities.h"
#include "texts/failure_text.h"
#include "texts/platform_failure_text.h"
#include "texts/ui_text.h"

namespace zentrova {

void SaveAddresses(QWidget* parent, const UiText& texts, SiteAddresses& sites) {
  const platform::PlatformResult saved = sites.WriteUrlFile();
  // A successful result tests true and returns without any message.
  if (saved) return;
  MsgBox(parent,
         DisplayText(FailureText(texts(TextId::AddressesNotSaved), sites.urlFile().string(),
                                 PlatformFailureText(texts.language, saved.failure))),
         MsgButtons::Ok, MsgIcon::Warning);
}

}  // namespace zentrova
