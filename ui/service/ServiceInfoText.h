#pragma once

#include <QString>

namespace zentrova::ui {

// The text about the Palvarin service shown in the service information window: three sections
// (Profile, History, Services), one line per paragraph, lines separated by CR LF.
QString ServiceInformationText();

}  // namespace zentrova::ui
