/*
 * Turns the bytes of a roster file into checked rows and writes them into the store.
 * readRosterFile decodes the bytes, falling back to GB18030 through iconv, and picks the separator
 * from the first line. It then splits quoted records, drops blank ones, maps the header's columns
 * and checks each row, refusing the whole file at the first problem. importRoster reads the
 * existing roster to learn which 学号 already have an account, hashes initial passwords only for
 * unclaimed rows, and hands every line to writeRoster in one call. rosterImportText renders the
 * per-row outcomes and totals.
 */
#include "rosterimport.h"

#include "accountservice.h"
#include "passwordhash.h"
#include "store.h"

#include <QHash>
#include <QStringDecoder>

#include <iconv.h>

#include <memory>

namespace veldantis {

namespace {

// tr() context for this file's messages.
struct RosterImportText {
    Q_DECLARE_TR_FUNCTIONS(RosterImport)
};

// Header names, matched after trimming; the first three are required, 初始密码 is optional.
const QString STUDENT_NO = QStringLiteral("学号");
const QString FULL_NAME = QStringLiteral("姓名");
const QString CLASS_NAME = QStringLiteral("班级");
const QString INITIAL_PASSWORD = QStringLiteral("初始密码");

// GB18030 through the C library's iconv (Qt's own converters know only the
// Unicode encodings). Null when the bytes are not GB18030 either.
std::optional<QString> fromGb18030(const QByteArray& bytes)
{
    // When the C library lacks this conversion, iconv_open gives the error value and the file
    // counts as undecodable.
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    if (cd == iconv_t(-1))
        return std::nullopt;
    // closer runs iconv_close on every return path.
    std::unique_ptr<void, int (*)(iconv_t)> closer(cd, &iconv_close);
    // iconv takes a non-const input pointer, hence the working copy.
    QByteArray in = bytes;
    // Twice the input is enough, because no GB18030 sequence grows by more than half in UTF-8: a
    // two-byte character becomes at most three bytes.
    QByteArray out(in.size() * 2 + 16, Qt::Uninitialized);
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    // A conversion error or leftover input, such as a multi-byte sequence cut off at the end,
    // makes the whole file undecodable; there is no partial result.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
        return std::nullopt;
    // outLeft is the unused tail of the buffer, cut off before the conversion to QString.
    out.truncate(out.size() - qsizetype(outLeft));
    return QString::fromUtf8(out);
}

std::optional<QString> decode(const QByteArray& bytes, QString& encoding)
{
    // Sets encoding to what it tried, even when decoding fails. A byte-order mark decides first
    // and is dropped; without one, strict UTF-8 is tried, and any invalid sequence sends the whole
    // file to GB18030. Pure ASCII therefore reports UTF-8.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = QStringLiteral("UTF-8");
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes.mid(3));
        return utf8.hasError() ? std::nullopt : std::optional<QString>(text);
    }
    // UTF-16 is recognized only by its mark, which also picks little- or big-endian.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        encoding = QStringLiteral("UTF-16");
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = utf16.decode(bytes.mid(2));
        return utf16.hasError() ? std::nullopt : std::optional<QString>(text);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        encoding = QStringLiteral("UTF-8");
        return text;
    }
    encoding = QStringLiteral("GB18030");
    return fromGb18030(bytes);
}

// line is the physical line the record starts on, counted from 1; cells are kept untrimmed.
struct Record {
    int line = 0;
    QStringList cells;
};

// The records of `text`, cells split at `separator`; a quoted cell may hold
// separators, doubled quotes and line breaks.
std::vector<Record> records(const QString& text, QChar separator)
{
    std::vector<Record> out;
    Record current{1, {}};
    QString cell;
    bool quoted = false;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote. A single quote closes the cell,
            // and text after it up to the separator joins the same cell.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                cell += c;
            }
        } else if (c == u'"' && cell.trimmed().isEmpty()) {
            quoted = true;
            cell.clear();
        } else if (c == separator) {
            current.cells << cell;
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            current.cells << cell;
            cell.clear();
            out.push_back(current);
            current = Record{++line, {}};
        } else {
            cell += c;
        }
    }
    // Keeps a last record that has no final line break; after a trailing break nothing is pending,
    // so no empty record is added.
    if (!cell.isEmpty() || !current.cells.isEmpty()) {
        current.cells << cell;
        out.push_back(current);
    }
    return out;
}

bool hasControl(const QString& text)
{
    // Works on code points, so characters outside the BMP are classified whole. Tab and the other
    // controls count, and so do format characters and line or paragraph separators.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

RosterFile refuse(RosterFile file, const QString& problem)
{
    // Drops the rows read so far, so a refused file never carries part of its rows; encoding and
    // separator stay as detected.
    file.rows.clear();
    file.problem = problem;
    return file;
}

}  // namespace

RosterFile readRosterFile(const QByteArray& bytes)
{
    RosterFile file;
    const std::optional<QString> text = decode(bytes, file.encoding);
    if (!text)
        return refuse(file, RosterImportText::tr("无法识别文件的编码：既不是 UTF-8，也不是 GB18030/GBK"));
    // With no line break, indexOf gives -1 and left(-1) gives the whole text. Tab is chosen only
    // when the header has tabs and no comma; for example, "学号\t姓名,备注" stays comma-separated.
    const QString firstLine = text->left(text->indexOf(u'\n'));
    file.separator = firstLine.contains(u'\t') && !firstLine.contains(u',') ? u'\t' : u',';
    std::vector<Record> all = records(*text, file.separator);
    // All-blank records are dropped before the header is taken, so leading blank lines and rows of
    // empty cells are skipped; line numbers still come from the file.
    std::erase_if(all, [](const Record& r) {
        return std::all_of(r.cells.begin(), r.cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); });
    });
    if (all.empty())
        return refuse(file, RosterImportText::tr("文件是空的"));

    const Record& header = all.front();
    QHash<QString, qsizetype> column;
    // A header name that appears twice maps to its last column, since insert replaces.
    for (qsizetype i = 0; i < header.cells.size(); ++i)
        column.insert(header.cells.at(i).trimmed(), i);
    for (const QString& needed : {STUDENT_NO, FULL_NAME, CLASS_NAME})
        if (!column.contains(needed))
            return refuse(file, RosterImportText::tr("第 %1 行（标题行）没有“%2”列").arg(header.line).arg(needed));

    QHash<QString, int> firstLineOf;
    for (size_t r = 1; r < all.size(); ++r) {
        const Record& rec = all[r];
        // A missing optional column or a short row gives an empty cell rather than an error.
        const auto cell = [&](const QString& name) {
            const qsizetype i = column.value(name, -1);
            return i >= 0 && i < rec.cells.size() ? rec.cells.at(i).trimmed() : QString();
        };
        RosterFileRow row{rec.line, cell(STUDENT_NO), cell(FULL_NAME), cell(CLASS_NAME), cell(INITIAL_PASSWORD)};
        // The columns read; the others are not looked at.
        for (const QString* used : {&row.studentNo, &row.fullName, &row.className, &row.initialPassword})
            if (hasControl(*used))
                return refuse(file, RosterImportText::tr("第 %1 行有控制字符").arg(rec.line));
        if (row.studentNo.isEmpty())
            return refuse(file, RosterImportText::tr("第 %1 行的学号是空的").arg(rec.line));
        if (row.fullName.isEmpty())
            return refuse(file, RosterImportText::tr("第 %1 行的姓名是空的").arg(rec.line));
        // The 学号 becomes the login name, so it must pass AccountService's name rules and length
        // limit.
        if (AccountService::characterCount(row.studentNo) > AccountService::MAX_NAME_LENGTH
            || !AccountService::isValidName(row.studentNo))
            return refuse(file, RosterImportText::tr("第 %1 行的学号“%2”不能用作登录名（最多 %3 个字符）")
                                    .arg(rec.line)
                                    .arg(row.studentNo)
                                    .arg(AccountService::MAX_NAME_LENGTH));
        // An empty initial password passes and means none.
        if (AccountService::characterCount(row.initialPassword) > AccountService::MAX_PASSWORD_LENGTH)
            return refuse(file, RosterImportText::tr("第 %1 行的初始密码太长（最多 %2 个字符）")
                                    .arg(rec.line)
                                    .arg(AccountService::MAX_PASSWORD_LENGTH));
        if (const int earlier = firstLineOf.value(row.studentNo); earlier > 0)
            return refuse(file, RosterImportText::tr("第 %1 行的学号 %2 与第 %3 行重复").arg(rec.line).arg(row.studentNo).arg(earlier));
        firstLineOf.insert(row.studentNo, rec.line);
        file.rows.push_back(row);
    }
    return file;
}

int RosterImport::count(RosterLineOutcome::Change change) const
{
    return int(std::count_if(outcomes.begin(), outcomes.end(),
                             [change](const RosterLineOutcome& o) { return o.change == change; }));
}

int RosterImport::accountsMade() const
{
    return int(std::count_if(outcomes.begin(), outcomes.end(), [](const RosterLineOutcome& o) { return o.accountMade; }));
}

RosterImport importRoster(Store& store, const QByteArray& bytes, bool dryRun)
{
    // On a failure exactly one of problem, error or hashFailed is set, and outcomes stay empty.
    RosterImport result;
    result.file = readRosterFile(bytes);
    if (!result.file.problem.isEmpty())
        return result;
    if (StoreError e = store.open(); e.failed()) {
        result.error = e;
        return result;
    }
    // Hashing is slow: only for rows without an account yet, and before the
    // transaction, so that seats are not kept waiting.
    const auto roster = readRoster(store);
    if (!roster) {
        result.error = roster.error;
        return result;
    }
    // Maps each 学号 already on the roster to whether an account holds it; a 学号 not on the roster
    // reads as false, so new rows get hashed.
    QHash<QString, bool> claimed;
    for (const RosterEntry& entry : *roster)
        claimed.insert(entry.studentNo, entry.userId != 0);
    std::vector<RosterLine> lines;
    lines.reserve(result.file.rows.size());
    for (const RosterFileRow& row : result.file.rows) {
        RosterLine line{row.line, row.studentNo, row.fullName, row.className, {}};
        // For example, three new rows with passwords and one claimed row with a password mean
        // three hashes.
        if (!row.initialPassword.isEmpty() && !claimed.value(row.studentNo)) {
            // A dry run skips the slow hash but still sets a non-empty value, which passes the
            // failure check below; a real empty hash stops the whole import.
            line.passwordHash = dryRun ? QStringLiteral("-") : hashPassword(row.initialPassword);
            if (line.passwordHash.isEmpty()) {
                result.hashFailed = true;
                return result;
            }
        }
        lines.push_back(line);
    }
    // Every line goes in one call, with dryRun passed on, so the store is written all or not at
    // all.
    const auto written = writeRoster(store, lines, dryRun);
    if (!written) {
        result.error = written.error;
        return result;
    }
    result.outcomes = *written;
    return result;
}

QString rosterImportText(const RosterImport& import, bool dryRun)
{
    using Change = RosterLineOutcome::Change;
    QString out;
    // Pairs outcomes with file rows by index, stopping at the shorter list. A nameTaken note is
    // printed even for an unchanged row.
    for (size_t i = 0; i < import.outcomes.size() && i < import.file.rows.size(); ++i) {
        const RosterLineOutcome& o = import.outcomes[i];
        const RosterFileRow& row = import.file.rows[i];
        if (o.nameTaken)
            out += RosterImportText::tr("注意 %1 %2：已有用户名为 %1 的账户（不在名单上），没有用初始密码建立账户；"
                         "请用 --merge 或 --delete-student 处理\n")
                       .arg(row.studentNo, row.fullName);
        if (o.change == Change::Unchanged)
            continue;
        QString what = o.change == Change::Added ? (dryRun ? RosterImportText::tr("将添加") : RosterImportText::tr("添加"))
                                                 : (dryRun ? RosterImportText::tr("将更新") : RosterImportText::tr("更新"));
        QString line = QStringLiteral("%1 %2 %3 %4").arg(what, row.studentNo, row.fullName, row.className);
        if (o.accountMade)
            line += dryRun ? RosterImportText::tr("（将用初始密码建立账户）") : RosterImportText::tr("（已用初始密码建立账户）");
        out += line + u'\n';
    }
    // The totals count the file's rows, not the printed lines. For example, 50 rows with 2 added
    // and 48 unchanged print two lines, then 50, the encoding, 2, 0 and 48.
    out += (dryRun ? RosterImportText::tr("试运行，没有写入。名单 %1 人（%2）：将添加 %3 人，将更新 %4 人，不变 %5 人\n")
                   : RosterImportText::tr("名单 %1 人（%2）：添加 %3 人，更新 %4 人，不变 %5 人\n"))
               .arg(import.file.rows.size())
               .arg(import.file.encoding)
               .arg(import.count(Change::Added))
               .arg(import.count(Change::Updated))
               .arg(import.count(Change::Unchanged));
    return out;
}

}  // namespace veldantis
