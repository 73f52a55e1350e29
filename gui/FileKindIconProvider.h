#pragma once
// Icons and type names for the file dialogs, from a file's name and kind alone.
// Qt's own provider reads a file's first bytes to name its type, and such a read
// of a device or a kernel file (/proc/kmsg) may wait for good, with the program:
// this one opens no file.
#include <QFileIconProvider>
#include <QMimeDatabase>

namespace tavrin {

class CFileKindIconProvider : public QFileIconProvider {
 public:
  using QFileIconProvider::icon;
  QIcon icon(const QFileInfo& info) const override;
  // A folder's, else the type its extension names.
  QString type(const QFileInfo& info) const override;

 private:
  QMimeDatabase m_mimeTypes;
};

}  // namespace tavrin
