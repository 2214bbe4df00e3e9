// Locked, synced writes to table files.
#include "dbf_writer.h"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "dbf_header.h"
#include "engine_error.h"

namespace store::dbf {
namespace {

// How long a change waits for another program's lock before it gives up.
constexpr auto kLockPatience = std::chrono::milliseconds(500);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

// What the user reads when another program changed what a change relies on.
std::string changedElsewhere(const std::string& what, const std::string& notDone) {
    return what + " другой программой, " + notDone;
}

const std::string kShowsNow = "кнопка \"Обновить\" покажет таблицу такой, какая она сейчас";
const std::string kEditNotSaved = "правка не сохранена; отмените ее, и " + kShowsNow;
const std::string kNotDeleted = "запись не удалена; " + kShowsNow;

bool isBinaryField(const Field& f, unsigned char version) {
    switch (f.type) {
        case 'I':
        case 'Y':
        case 'T':
        case 'O':
        case '+':
        case '@':
        case '0':
        case 'Q':
        case 'W':
            return true;
        case 'M':
        case 'G':
        case 'P':
            return f.width == 4;  // Visual FoxPro's block number; dBASE writes ten digits
        case 'B':
            return f.width == 4 || (f.width == 8 && (version & 0xF0) == 0x30);  // FoxPro's double
        default:
            return false;
    }
}

}  // namespace

std::string encodeRecord(const std::vector<FieldSpec>& fields,
                         const std::vector<std::string>& values, const std::string& table) {
    std::string record(1, static_cast<char>(kActiveFlag));
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string& v = i < values.size() ? values[i] : std::string();
        if (v.size() > fields[i].width)
            FileName::table(table).fail("значение длиннее поля " + fields[i].name + " (" +
                                        std::to_string(fields[i].width) + " символов)");
        record += v;
        record.append(fields[i].width - v.size(), ' ');
    }
    return record;
}

std::string emptyRecord(const Header& header) {
    std::string record(header.recordLength, ' ');
    for (const Field& f : header.fields)
        if (isBinaryField(f, header.version)) record.replace(f.offset, f.width, f.width, '\0');
    return record;
}

void createTable(const std::filesystem::path& path, const std::vector<FieldSpec>& fields,
                 const std::vector<std::vector<std::string>>& rows) {
    std::string table = path.filename().string();
    std::string bytes = encodeHeader(fields, static_cast<uint32_t>(rows.size()));
    for (const auto& row : rows) bytes += encodeRecord(fields, row, table);
    bytes += static_cast<char>(kEndOfFile);

    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        File file(temp, File::Mode::Create, FileName::table(table));
        try {
            file.writeAt(bytes.data(), bytes.size(), 0);
            file.sync();
            file.close();
        } catch (...) {
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            throw;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, path, error);
    if (error) FileName::table(table).fail("не удается создать файл: ", error.value());
}

// One locked change: opens the file, takes the write lock (waiting briefly for another program),
// checks that the layout is the one read, and releases both when it ends.
class Writer::Session {
  public:
    Session(const Writer& w, const std::string& notDone)
        : file_(w.path_, File::Mode::ReadWrite, FileName::table(w.tableName_)),
          notDone_(notDone),
          read_(w.read_) {
        lock();
        char header[kHeaderSize];
        if (file_.readAt(header, sizeof header, 0) != sizeof header ||
            readU16(header + kHeaderLengthOffset) != read_.headerLength ||
            readU16(header + kRecordLengthOffset) != read_.recordLength)
            fail(changedElsewhere("структура таблицы изменена", notDone_));
        recordCount_ = readU32(header + kRecordCountOffset);
    }

    // Fails unless row holds the record before, as it was read: a row deleted, changed, or moved by
    // a pack (the count then shrinks) or by a file put in the table's place is not written.
    void requireUnchanged(uint32_t row, const std::string& before) {
        if (file_.identity() != read_.identity)
            fail(changedElsewhere("файл таблицы заменен", notDone_));
        if (recordCount_ < read_.recordCount)
            fail(changedElsewhere("записи таблицы переставлены", notDone_));
        std::string onDisk(read_.recordLength, '\0');
        if (row >= recordCount_ ||
            file_.readAt(onDisk.data(), onDisk.size(), offsetOf(row)) != onDisk.size() ||
            onDisk != before)
            fail(changedElsewhere("запись изменена или удалена", notDone_));
    }

    uint64_t offsetOf(uint32_t row) const {
        return read_.headerLength + uint64_t{row} * read_.recordLength;
    }
    uint32_t recordCount() const { return recordCount_; }
    File& file() { return file_; }
    [[noreturn]] void fail(const std::string& what) const { file_.name().fail(what); }

  private:
    void lock() {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        auto deadline = std::chrono::steady_clock::now() + kLockPatience;
        while (::fcntl(file_.descriptor(), F_SETLK, &lock) != 0) {
            if (errno == EINTR) continue;
            if ((errno != EACCES && errno != EAGAIN) ||
                std::chrono::steady_clock::now() >= deadline)
                fail("таблица заблокирована другой программой");
            std::this_thread::sleep_for(kLockPoll);
        }
    }

    File file_;  // closing it releases the lock
    std::string notDone_;
    ReadState read_;
    uint32_t recordCount_ = 0;
};

Writer::Writer(std::filesystem::path path, ReadState read)
    : path_(std::move(path)), tableName_(path_.filename().string()), read_(read) {}

uint32_t Writer::append(const std::string& record) {
    if (record.size() != read_.recordLength)
        FileName::table(tableName_).fail("неверная длина записи");
    Session s(*this, "новая запись не сохранена; отмените ее, и " + kShowsNow);
    uint32_t row = s.recordCount();
    uint64_t at = s.offsetOf(row);
    uint64_t oldSize = s.file().size();
    if (oldSize < at) s.fail("файл короче, чем его записи");
    std::string bytes = record;
    bytes += static_cast<char>(kEndOfFile);
    // What the new row covers (the end mark, or a row cut short by a crash), put back if it fails.
    std::string covered(static_cast<size_t>(std::min<uint64_t>(oldSize - at, bytes.size())), '\0');
    s.file().readAt(covered.data(), covered.size(), at);
    try {
        s.file().writeAt(bytes.data(), bytes.size(), at);
        s.file().sync();
    } catch (...) {
        try {
            s.file().truncate(oldSize);
            s.file().writeAt(covered.data(), covered.size(), at);
            s.file().sync();
        } catch (...) {
            // The first failure is the one to report; the row stays uncounted either way.
        }
        throw;
    }
    // Only now count the row: a crash before this point leaves it outside the table.
    char stamp[3 + 4];  // date and record count lie side by side in the header
    stampDate(stamp);
    writeU32(stamp + 3, row + 1);
    s.file().writeAt(stamp, sizeof stamp, kDateOffset);
    s.file().sync();
    return row;
}

void Writer::rewrite(uint32_t row, const std::string& before, const std::string& record) {
    if (record.size() != read_.recordLength)
        FileName::table(tableName_).fail("неверная длина записи");
    Session s(*this, kEditNotSaved);
    s.requireUnchanged(row, before);
    s.file().writeAt(record.data() + 1, record.size() - 1, s.offsetOf(row) + 1);
    s.file().sync();
}

void Writer::markDeleted(uint32_t row, const std::string& before) {
    Session s(*this, kNotDeleted);
    s.requireUnchanged(row, before);
    char flag = static_cast<char>(kDeletedFlag);
    s.file().writeAt(&flag, 1, s.offsetOf(row));
    s.file().sync();
}

}  // namespace store::dbf
