#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

#include <sys/types.h>

class QIODevice;

namespace veldantis {

// Writes files into one folder and nowhere else. The folder is opened once
// (a link given as the folder itself is followed then); each file is written
// under a temporary name and renamed over its own, both relative to that open
// folder. So a symbolic link planted in the folder never sends a byte outside
// it: a name that is a link is refused, and one planted in its place while the
// file is written is replaced, not followed. A folder replaced by another
// while the files are written stops the writing.
class FolderWriter {
    Q_DECLARE_TR_FUNCTIONS(FolderWriter)

public:
    explicit FolderWriter(const QString& folder);
    ~FolderWriter();
    FolderWriter(const FolderWriter&) = delete;
    FolderWriter& operator=(const FolderWriter&) = delete;

    // Why nothing can be written in the folder; empty when it can.
    const QString& problem() const { return m_problem; }

    // Writes the file `name` (a plain name, no separators) whole or not at
    // all: `fill` writes its content and says whether that worked. An
    // existing file of that name keeps its permissions. Returns why it
    // failed, naming the file; empty on success.
    QString write(const QString& name, const std::function<bool(QIODevice&)>& fill);

private:
    QString filePath(const QString& name) const;
    QString failed(const QString& name, const QString& why) const;

    QString m_folder;
    QString m_problem;
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

// `bytes` as the file at `path`, whole or not at all, written by a
// FolderWriter on the file's folder. Returns why it failed, empty on success.
QString writeFileInFolder(const QString& path, const QByteArray& bytes);

}  // namespace veldantis
