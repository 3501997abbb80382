#pragma once

#include <QIcon>

namespace vellum::platform {

// One of the icons the program ships as resources (":/icons/widgets/NAME-16.png" and -32),
// named as in the desktop icon themes ("go-down", "folder-open"). A null icon for a name that
// is not shipped. No icon theme is searched.
QIcon ShippedIcon(const QString& name);

} // namespace vellum::platform
