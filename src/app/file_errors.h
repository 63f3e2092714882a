// The file-error messages: the message for a file-error number, as the user sees it.
#pragma once

#include <QString>

namespace app {

// "Disk Full" for 61, "Undetermined error = 11" for a number without a message of its own.
QString FileErrorMessage(int errorNumber);

}  // namespace app
