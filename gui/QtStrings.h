#pragma once
// Text between the core and Qt. The core keeps text as the bytes it read: valid
// UTF-8 shows as UTF-8, anything else as Latin-1, so no byte is ever lost on screen.
#include <string>
#include <string_view>

#include <QString>

namespace tavrin {

QString ToQString(std::string_view text);
std::string ToStdString(const QString& text);
// Paths go through the file-name encoding of the system.
std::string ToStdPath(const QString& path);
QString ToQPath(const std::string& path);

}  // namespace tavrin
