#include "FileKindIconProvider.h"

#include <QFileInfo>
#include <QObject>

namespace tavrin {

QIcon CFileKindIconProvider::icon(const QFileInfo& info) const {
  // The dialog's side bar names the whole file system by an empty path.
  if (info.filePath().isEmpty()) return icon(Computer);
  if (info.isRoot()) return icon(Drive);
  return icon(info.isDir() ? Folder : File);
}

QString CFileKindIconProvider::type(const QFileInfo& info) const {
  if (info.isDir()) return QObject::tr("Folder");
  // The name only: matching the content would open the file.
  const QMimeType mimeType = m_mimeTypes.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
  return mimeType.comment().isEmpty() ? mimeType.name() : mimeType.comment();
}

}  // namespace tavrin
