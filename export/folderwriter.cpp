/*
 * Writes whole files into one folder through descriptors opened relative to it. FolderWriter opens
 * the folder once and records its device and inode. Each write checks that the path still names
 * that folder and vets any existing file of that name. A TemporaryFile is then created in the
 * folder, filled, synced and renamed over the name. The temporary is removed unless the rename
 * happened, so a failure leaves no partial file.
 */
#include "folderwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace veldantis {

namespace {

QString systemError(int error)
{
    return qt_error_string(error);
}

// A file of the folder's own, closed and (unless it was renamed) removed.
class TemporaryFile {
public:
    TemporaryFile(int folder, mode_t mode) : m_folder(folder)
    {
        // Up to 16 random names are tried. O_EXCL makes a name that is already taken fail with
        // EEXIST, which tries again; any other error stops at once. O_NOFOLLOW keeps a link at
        // that name from being followed.
        for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
            m_name = QStringLiteral(".veldantis-%1.tmp")
                         .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))
                         .toLocal8Bit();
            m_fd = ::openat(folder, m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (m_fd < 0 && errno != EEXIST)
                break;
        }
        // errno is read only after every attempt failed. m_created lets the destructor remove only
        // a file this object made.
        m_error = m_fd < 0 ? errno : 0;
        m_created = m_fd >= 0;
    }
    ~TemporaryFile()
    {
        close();
        if (m_created && !m_renamed)
            ::unlinkat(m_folder, m_name.constData(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_fd; }
    int error() const { return m_error; }
    bool opened() const { return m_fd >= 0; }

    // Flushed to the disk and closed; false with error() set otherwise.
    bool finish()
    {
        // fsync comes before close so that the content is on disk before the rename shows it under
        // the real name.
        if (::fsync(m_fd) != 0) {
            m_error = errno;
            return false;
        }
        if (close() != 0) {
            m_error = errno;
            return false;
        }
        return true;
    }

    bool renameTo(const QByteArray& target)
    {
        // Both names are relative to the same folder descriptor, so the rename replaces the target
        // in one step, even a link at the target, and never leaves the folder.
        if (::renameat(m_folder, m_name.constData(), m_folder, target.constData()) != 0) {
            m_error = errno;
            return false;
        }
        m_renamed = true;
        return true;
    }

private:
    int close()
    {
        // Resetting m_fd makes a second close, from finish and then from the destructor, do
        // nothing.
        const int result = m_fd >= 0 ? ::close(m_fd) : 0;
        m_fd = -1;
        return result;
    }

    int m_folder;
    int m_fd = -1;
    int m_error = 0;
    bool m_created = false;
    bool m_renamed = false;
    QByteArray m_name;
};

}  // namespace

FolderWriter::FolderWriter(const QString& folder) : m_folder(folder)
{
    m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat info {};
    // errno belongs to whichever of open or fstat failed. The device and inode stay zero, and
    // every write then reports m_problem.
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        m_problem = tr("无法打开文件夹“%1”：%2").arg(QDir::toNativeSeparators(folder), systemError(errno));
        return;
    }
    m_device = info.st_dev;
    m_inode = info.st_ino;
}

FolderWriter::~FolderWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString FolderWriter::filePath(const QString& name) const
{
    return QDir::toNativeSeparators(m_folder == QLatin1String(".") ? name : QDir(m_folder).filePath(name));
}

QString FolderWriter::failed(const QString& name, const QString& why) const
{
    return tr("无法写入文件“%1”：%2").arg(filePath(name), why);
}

QString FolderWriter::write(const QString& name, const std::function<bool(QIODevice&)>& fill)
{
    if (!m_problem.isEmpty())
        return failed(name, m_problem);
    if (name.isEmpty() || name.contains(u'/') || name == QLatin1String(".") || name == QLatin1String(".."))
        return failed(name, tr("不是一个文件名"));
    struct stat now {};
    // The path is stat'ed again and compared with the device and inode taken from the descriptor,
    // so a folder swapped in under the same path is caught before anything is written.
    if (::stat(QFile::encodeName(m_folder).constData(), &now) != 0 || now.st_dev != m_device
        || now.st_ino != m_inode)
        return failed(name, tr("文件夹“%1”在写入期间被替换了，没有写入").arg(QDir::toNativeSeparators(m_folder)));

    const QByteArray target = QFile::encodeName(name);
    mode_t mode = 0666;  // less the umask
    bool replacing = false;
    struct stat existing {};
    if (::fstatat(m_fd, target.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(existing.st_mode))
            return failed(name, tr("这是一个符号链接；为了不写到所选文件夹以外，没有写入"));
        if (!S_ISREG(existing.st_mode))
            return failed(name, tr("这不是普通文件"));
        // AT_EACCESS checks write access for the effective ids, so a file this user cannot write
        // is refused instead of being replaced by the rename.
        if (::faccessat(m_fd, target.constData(), W_OK, AT_EACCESS) != 0)  // a read-only file stays
            return failed(name, systemError(errno));
        mode = existing.st_mode & 07777;
        replacing = true;
    } else if (errno != ENOENT) {
        return failed(name, systemError(errno));
    }

    TemporaryFile temporary(m_fd, mode);
    if (!temporary.opened())
        return failed(name, systemError(temporary.error()));
    if (replacing && ::fchmod(temporary.fd(), mode) != 0)  // the umask aside
        return failed(name, systemError(errno));
    {
        QFile file;
        // DontCloseHandle leaves the descriptor to TemporaryFile, which syncs and closes it. The
        // inner block ends the QFile before that happens.
        if (!file.open(temporary.fd(), QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            return failed(name, file.errorString());
        if (!fill(file) || !file.flush() || file.error() != QFileDevice::NoError)
            return failed(name, file.errorString());
    }
    if (!temporary.finish() || !temporary.renameTo(target))
        return failed(name, systemError(temporary.error()));
    return {};
}

QString writeFileInFolder(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    FolderWriter writer(info.path());
    // QFileInfo of a bare name gives "." as its path, so the file goes into the current folder.
    return writer.write(info.fileName(), [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); });
}

}  // namespace veldantis
