/*
 * Converts text between the core's byte strings and Qt's strings, trying UTF-8 first and falling
 * back to Latin-1; paths use the system's file-name encoding.
 */
#include "QtStrings.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

namespace tavrin {

QString ToQString(std::string_view text) {
  QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  // One invalid sequence anywhere sends the whole text to Latin-1, where each byte becomes one
  // character.
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(bytes);
}

std::string ToStdString(const QString& text) { return text.toStdString(); }

std::string ToStdPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

QString ToQPath(const std::string& path) {
  return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

}  // namespace tavrin
