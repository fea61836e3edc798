#include "platform/ProcessStart.h"

#include "platform/PrivateFontConfig.h"

namespace zentrova::platform {

void PrepareProcessStart() {
    UsePrivateFontConfig();
}

}  // namespace zentrova::platform
