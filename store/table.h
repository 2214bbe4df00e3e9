// The table object: one table file opened by name, its rows in stored order, a current row, and the
// editing states browse / edit / insert. Posting writes the row through to the file at once.
// Moving to another row first stores a changed row and drops an untouched one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbf_format.h"
#include "dbf_writer.h"

namespace store {

class Table {
  public:
    enum class State { Inactive, Browse, Edit, Insert };

    // Told of rows shown coming and going, before and after each change, so that a view of the rows
    // can follow them (a table model of a window does). Texts and states change without notice.
    class Observer {
      public:
        virtual void rowAboutToBeInserted(size_t row) = 0;
        virtual void rowInserted() = 0;
        virtual void rowAboutToBeRemoved(size_t row) = 0;
        virtual void rowRemoved() = 0;
        // Opening, refreshing and closing replace all rows.
        virtual void rowsAboutToBeReset() = 0;
        virtual void rowsReset() = 0;

      protected:
        ~Observer() = default;
    };

    // Table names are files of this folder.
    explicit Table(std::filesystem::path folder);

    // One observer at most; nullptr ends the telling.
    void setObserver(Observer* observer) { observer_ = observer; }

    // Only while closed. A name without extension gets ".dbf".
    void setName(std::string_view name);
    const std::string& fileName() const { return fileName_; }

    // Reads the table. On failure it stays closed and the engine's error is thrown.
    void open();
    // What open() reads, read without a table object, so that it can be done ahead on another
    // thread: the rows of the table file name of folder. Throws the engine's error as open() does.
    class Contents;
    static Contents read(const std::filesystem::path& folder, std::string_view name);
    // Opens with contents read before from this table's file; does nothing while open.
    void open(Contents contents);
    // Drops a change or a new row that was not posted.
    void close();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    size_t recordCount() const;  // posted rows
    size_t rowCount() const;     // rows shown, a new unposted row included
    size_t currentRow() const { return current_; }
    bool atBeginning() const { return bof_; }
    bool atEnd() const { return eof_; }
    bool isEmpty() const { return rows_.empty(); }

    void first();
    void last();
    void next();
    void prior();
    void moveBy(long long n);
    // row is numbered as the rows are shown when called: a new untouched row dropped on the way
    // does not shift the target.
    void moveTo(size_t row);

    size_t fieldCount() const;
    const dbf::Field& field(size_t n) const;
    std::optional<size_t> fieldIndex(std::string_view name) const;
    // Text of field n of the current row (its pending text while editing); empty with no rows.
    std::string fieldText(size_t n) const;
    std::string fieldText(size_t row, size_t n) const;
    // Only while editing or inserting. Text longer than the field is refused.
    void setFieldText(size_t n, std::string_view text);
    bool isModified() const { return modified_; }

    void insert();  // a new row before the current one
    void append();  // a new row at the end
    void edit();    // in an empty table this inserts
    // On failure the row stays pending. A row another program changed or deleted since it was read
    // is refused and nothing is written.
    void post();
    void cancel();
    void deleteRow();
    void refresh();

  private:
    struct Row {
        static constexpr uint32_t kUnposted = UINT32_MAX;
        uint32_t number;     // row number in the file
        std::string record;  // flag byte and field texts
    };

    void requireOpen() const;
    void requireBrowse() const;
    void checkBrowseMode();
    void load(std::optional<uint32_t> keepRow);
    void adopt(Contents contents, size_t current);
    void startNewRow(size_t at);
    void eraseRow(size_t at);
    std::filesystem::path path() const { return folder_ / fileName_; }

    std::filesystem::path folder_;
    std::string fileName_;
    State state_ = State::Inactive;
    dbf::Header header_;
    dbf::ReadState read_;  // what the writes check the file against
    std::vector<Row> rows_;
    size_t current_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    std::string buffer_;  // the current row's record while editing or inserting
    bool modified_ = false;
    Observer* observer_ = nullptr;
};

class Table::Contents {
    friend class Table;
    dbf::Header header_;
    dbf::ReadState read_;
    std::vector<Row> rows_;
};

}  // namespace store
